#include <gtest/gtest.h>

#include "pictures/figure/physique.h"

namespace pictures {
namespace {

// A bow turns the body about the line through its hips: seen from the side it tips forward, and
// seen from the front it only shortens. Either way the shoulders stay level, which is what tells it
// from a bend to one side.
TEST(Physique, ABowLowersTheShouldersLevel) {
  for (const double turn : {1., 0., -1.}) {
    Figure standing{.male = true};
    standing.pose.turn = turn;
    Figure bowing = standing;
    bowing.pose.bow = 50;
    const Physique stand(standing), bow(bowing);
    SCOPED_TRACE(turn);

    const Point left = bow.Arm(0).joints[0], right = bow.Arm(1).joints[0];
    EXPECT_NEAR(left.y, right.y, 0.01) << "the shoulders stay level";
    EXPECT_GT(left.y, stand.Arm(0).joints[0].y + 60) << "and come down";
    const Point head = bow.Head()({}), upright = stand.Head()({});
    EXPECT_GT(head.y, upright.y + 60);
    EXPECT_NEAR((head.x - upright.x) * turn, std::abs(head.x - upright.x), 0.01)
        << "the head goes the way the figure faces";
    EXPECT_EQ(turn == 0, std::abs(head.x - upright.x) < 0.01) << "and seen from the front, only down";
  }
}

}  // namespace
}  // namespace pictures
