#pragma once

// Stage stories: static members of MyUtil.
class MyUtilStories {
  public:
};
