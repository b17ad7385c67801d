/*
 * Creates table row nodes, autoreleased on success and deleted with a null result when init fails,
 * and adds the row index to field dumps.
 */
#include "engine/ui/TableViewCell.h"

#include "engine/base/DumpFields.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    TableViewCell* cell = new TableViewCell();
    if (cell->init()) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

void TableViewCell::describeFields(DumpFields& fields) const {
    fields.add("index", index_);
}

}  // namespace engine
