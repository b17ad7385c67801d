#pragma once

// Items and bag: static members of MyUtil.
class MyUtilBag {
  public:
};
