// The offscreen platform with a screen of a given size, for the pictures and boxes that
// must be looked at on the shop's smallest screen. Made before the QApplication, kept
// while it runs.
#pragma once

#include "support/temp_data.h"

namespace kelmo::test {

class OffscreenScreen {
  public:
    OffscreenScreen(int width, int height);

  private:
    TempDir dir_;  // holds the screen's description, which the platform reads at start
};

}  // namespace kelmo::test
