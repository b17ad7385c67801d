#pragma once

#include <string>

#include "engine/resources/SaveBatch.h"

namespace engine {

// The redo journal of a commit: the new bytes of every file the commit changes in one folder, in
// one file of that folder, with their lengths and a checksum, so that a commit cut short can be
// written again whole and a torn journal is known.
class SaveJournal {
  public:
    static constexpr const char* kFileName = "save.journal";

    // The journal's path in a folder given as DurableFile::folderOf gives it.
    static void pathIn(const std::string& folder, std::string& path);

    // Writes over `out` the journal of the batch's entries that lie in `folder`.
    static void encode(const SaveBatch& batch, const std::string& folder, std::string& out);
    // Puts the entries of a whole journal, as paths in `folder`; false, putting nothing, for a
    // torn or damaged one.
    static bool decode(const std::string& text, const std::string& folder, SaveBatch& out);
};

}  // namespace engine
