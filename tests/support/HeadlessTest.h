#pragma once
#include <gtest/gtest.h>

#include "support/HeadlessWorld.h"

namespace testutil {

// A test on the headless world: SetUp opens it with the fixture's options, TearDown closes it.
// Fixtures that add their own set-up call these first; a case table may TearDown() and SetUp()
// again inside one test for a fresh world per case.
class HeadlessTest : public ::testing::Test {
protected:
    explicit HeadlessTest(WorldOptions options = {}) : options_(std::move(options)) {}

    void SetUp() override;
    void TearDown() override;

    engine::HeadlessAudio& audio() { return world.audio(); }

    HeadlessWorld world;

private:
    WorldOptions options_;
};

}  // namespace testutil
