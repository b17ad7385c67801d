#pragma once

// Backpack file: it has no members of MyUtil; its store is JsonFileUtil.
class MyUtilBackpack {
  public:
};
