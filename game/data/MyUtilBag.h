#pragma once

#include <map>
#include <vector>

#include "game/data/PackageModel.h"

// Items and bag: static members of MyUtil. The bag (userPackages, which Tools::userPackages names)
// holds pointers into the item dictionary, which owns its records for the whole process.
class MyUtilBag {
  public:
    static std::map<int, PackageModel*>* packageDic;
    static std::vector<PackageModel*> userPackages;

    static void getPackageDicInfo();
    // The first record in id order with the pid and type; a pid below 1000 always looks for type 2.
    static PackageModel* getPackageModelById(int pid, int type);
    // The count in the bag file's first row for the pid, read afresh; 0 when there is none.
    static int getXHNumberByXHId(int pid);
    static std::vector<PackageModel*> getUserPackage();
    static std::vector<PackageModel*> getUserPackageByType(int ptype);
    // Copies joined from the bag file as it is on disk; ptype 0 takes every row.
    static std::vector<PackageModel> getUserPackageInfoByType(int ptype);
    // True when the bag reached the disk. Nothing is written while the item dictionary is missing
    // or empty, so that the file outlives a broken install.
    static bool savePackage();
    // Takes n pieces of the item (a negative n gives pieces); a count never falls below zero.
    static bool subXingHun(int pid, int n);
};
