#include "model/display_state.h"
#include "model/zoom_steps.h"

#include <gtest/gtest.h>

using namespace tessera;

TEST(ZoomSteps, StepsRunThroughTheListAndBeyondTo1600Percent) {
    struct TCase {
        int zoom;
        int in;
        int out;
    };
    const TCase cases[] = {{1, 2, 1},   {4, 5, 3},    {7, 8, 6},    {8, 10, 7},
                           {10, 12, 8}, {12, 16, 10}, {16, 16, 12}, {9, 10, 8}};
    for (const TCase& c : cases) {
        EXPECT_EQ(NextZoomStep(c.zoom, TZoomDirection::In), c.in) << c.zoom;
        EXPECT_EQ(NextZoomStep(c.zoom, TZoomDirection::Out), c.out) << c.zoom;
    }
    for (int zoom : {0, 9, 11, 13, 17})
        EXPECT_FALSE(IsZoomStep(zoom)) << zoom;
    for (int zoom : {1, 8, 10, 12, MaxZoom})
        EXPECT_TRUE(IsZoomStep(zoom)) << zoom;
    EXPECT_EQ(MaxZoom, 16);
}

TEST(ZoomSteps, FitIsTheLargestStepThatShowsTheWholePicture) {
    EXPECT_EQ(FitZoom(256, 192, 800, 600), 3);
    EXPECT_EQ(FitZoom(256, 192, 767, 2000), 2) << "the narrower side decides";
    EXPECT_EQ(FitZoom(64, 32, 1100, 1000), 16) << "past the list";
    EXPECT_EQ(FitZoom(64, 32, 700, 1000), 10);
    EXPECT_EQ(FitZoom(8192, 8192, 800, 600), 1) << "never below 100 %";
}

TEST(ZoomSteps, ScrollKeepsThePointUnderTheCursor) {
    // Scrolled by 100 at zoom 2, the cursor at 50 points at picture x 75; at zoom 4 that is
    // zoomed x 300, which needs a scroll of 250 to sit at 50 again.
    EXPECT_EQ(ScrollKeepingPoint(-100, 50, 2, 4), 250);
    EXPECT_EQ(ScrollKeepingPoint(-250, 50, 4, 2), 100) << "and back";
    // A small picture sat centred 40 pixels in: cursor 60 points at picture x 20.
    EXPECT_EQ(ScrollKeepingPoint(40, 60, 1, 8), 100);
    // Fractions of a pixel survive: cursor 5 at zoom 2 is x 2.5, at zoom 3 zoomed 7.5.
    EXPECT_EQ(ScrollKeepingPoint(0, 5, 2, 3), 3);
}
