// Activation: the random rows drawn from the tick count, and activations repeated before a frame.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "enemies/bouncing_blocks.h"
#include "enemies/closing_pairs.h"
#include "enemies/conveyors.h"
#include "enemies/pivots.h"
#include "hazard_fixture.h"
#include "platform/core/random.h"

using namespace hazard_test;

namespace {

struct RowCase {
  const char* name;
  std::function<GameObject*(HazardScene&, Scene&)> build;
  int a, b;  // rows in [a, b)
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class RowDraws : public HazardScene, public ::testing::WithParamInterface<RowCase> {};

// Each activation draws one row from a generator seeded with that moment's tick count, so it
// shares its sample with any other draw of the same millisecond (the target's height).
TEST_P(RowDraws, EachActivationDrawsAFreshRow) {
  const RowCase& c = GetParam();
  GameObject* root = nullptr;
  load([&](Scene& s) { root = c.build(*this, s); });
  std::set<int> seen;
  for (int round = 0; round < 60; ++round) {
    frames(1 + round % 3);
    root->SetActive(true);
    int expected = platform::freshRange(rig->scene.tickCountMs(), c.a, c.b);
    int row = int(y(root));
    ASSERT_EQ(row, expected) << "round " << round;
    ASSERT_EQ(y(root), float(row)) << "a whole row";
    ASSERT_EQ(x(root), 0);
    seen.insert(row);
    frames(1);
    root->SetActive(false);
  }
  EXPECT_EQ(seen.size(), size_t(c.b - c.a)) << "every row comes up";
  EXPECT_EQ(*seen.begin(), c.a);
  EXPECT_EQ(*seen.rbegin(), c.b - 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RowDraws,
                         ::testing::Values(RowCase{"enemy1", withPieces<enemy1_script>(0), 2, 7},
                                           RowCase{"enemy2", withPieces<enemy2_script>(2), 2, 7},
                                           RowCase{"enemy3", withPieces<enemy3_script>(2), 2, 7},
                                           RowCase{"enemy4", withPieces<enemy4_script>(2), 2, 7},
                                           RowCase{"enemy5", withPieces<enemy5_script>(3), 2, 7},
                                           RowCase{"enemy6", withPieces<enemy6_script>(2), 2, 7},
                                           RowCase{"enemy21", withPieces<enemy21_script>(2), 2, 7},
                                           RowCase{"enemy27", withPieces<enemy27_script>(2), 2, 7},
                                           RowCase{"enemy22", withPieces<enemy22_script>(2, true), 3, 6},
                                           RowCase{"enemy23", withPieces<enemy23_script>(2, true), 3, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// Applying the level twice before a frame activates twice: the last activation is what shows.
TEST_F(HazardScene, RepeatedActivationsBeforeAFrameLeaveTheLastOne) {
  GameObject* arm = nullptr;
  load([&](Scene& s) { arm = withPieces<enemy35_script>(1)(*this, s); });
  target->transform.setPosition({0, -2, 0});
  arm->SetActive(true);
  EXPECT_EQ(y(arm), 3);
  arm->SetActive(false);
  target->transform.setPosition({0, -5, 0});
  arm->SetActive(true);
  frames(1);
  EXPECT_EQ(y(arm), 0);
}

}  // namespace
