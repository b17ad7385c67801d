#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/FreeLists.h"
#include "engine/base/RefVector.h"

namespace engine {

// What a sequence and a spawn share: how they are made from their children (no temporary list;
// the children's list lives in the free lists) and copied. Derived sets itself up from _actions
// in setUpFromActions().
// Steps gathered for a sequence or a spawn, kept in the free lists: a battle builds such lists
// whenever an enemy dies or fires.
using ActionSteps = std::vector<FiniteTimeAction*, FreeListAllocator<FiniteTimeAction*>>;

template <typename Derived>
class ActionComposite : public ActionInterval {
  public:
    // Takes actions up to the first null, so a trailing nullptr may end the list.
    template <typename... More>
    static Derived* create(FiniteTimeAction* first, More... more) {
        FiniteTimeAction* const actions[] = {first, static_cast<FiniteTimeAction*>(more)...};
        return create(actions, 1 + sizeof...(more));
    }
    static Derived* create(const std::vector<FiniteTimeAction*>& actions) {
        return create(actions.data(), actions.size());
    }
    // Steps in a list of another allocator, such as ActionSteps (a template, so that a braced
    // list still picks the plain one).
    template <typename Allocator>
    static Derived* create(const std::vector<FiniteTimeAction*, Allocator>& actions) {
        return create(actions.data(), actions.size());
    }
    static Derived* create(FiniteTimeAction* const* actions, std::size_t count) {
        std::size_t taken = 0;
        while (taken < count && actions[taken] != nullptr) {
            ++taken;
        }
        auto* composite = new Derived();
        composite->_actions.reserve(taken);
        for (std::size_t i = 0; i < taken; ++i) {
            composite->_actions.pushBack(actions[i]);
        }
        return finishCreate(composite);
    }
    static Derived* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        FiniteTimeAction* const actions[] = {first, second};
        return create(actions, 2);
    }

  protected:
    ActionComposite() = default;

    // A deep copy: each child cloned.
    Derived* cloneComposite() const {
        auto* composite = new Derived();
        composite->_actions.reserve(_actions.size());
        for (FiniteTimeAction* action : _actions) {
            composite->_actions.pushBack(action->clone());
        }
        return finishCreate(composite);
    }

    RefVector<FiniteTimeAction, FreeListAllocator<FiniteTimeAction*>> _actions;

  private:
    static Derived* finishCreate(Derived* composite) {
        composite->setUpFromActions();
        composite->autorelease();
        return composite;
    }
};

}  // namespace engine
