#pragma once

#include <cstddef>
#include <string>

// A scratch install for one fuzz run: a resource root with the app's search paths ("json",
// "Resources", "Resources/json") and an empty writable folder. Each input starts from nothing:
// every engine singleton and game cache is reset and the folder is emptied, so no input sees
// another's files or what another read.
namespace FuzzFolder {

// Resets the engine and the game's caches, empties the folder and points the file utilities at it.
void startInput();
// A new start of the game on the folder as it is: everything reset, the files kept.
void restartGame();
// Writes a file below the resource root ("json/dic_item.json", "stage/stage01.json").
void writeResource(const std::string& relative, const std::string& bytes);
// Writes a file in the writable folder.
void writeSave(const std::string& name, const std::string& bytes);
// The bytes of a file in the writable folder; empty when it is missing.
std::string readSave(const std::string& name);
// How many files the writable folder holds.
size_t countSaves();

}  // namespace FuzzFolder
