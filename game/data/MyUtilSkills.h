#pragma once

// Skills and skill slots: static members of MyUtil.
class MyUtilSkills {
  public:
};
