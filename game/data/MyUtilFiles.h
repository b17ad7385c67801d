#pragma once

// Data files, scrambling and the table cache: static members of MyUtil.
class MyUtilFiles {
  public:
};
