#pragma once

// Texts and tips: static members of MyUtil.
class MyUtilTexts {
  public:
};
