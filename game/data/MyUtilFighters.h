#pragma once

// Fighter dictionary and upgrade tables: static members of MyUtil.
class MyUtilFighters {
  public:
};
