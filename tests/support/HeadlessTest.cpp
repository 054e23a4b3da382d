/*
 * Wraps a test in an open world; a failed opening skips its body.
 */
#include "support/HeadlessTest.h"

namespace testutil {

void HeadlessTest::SetUp() { ASSERT_TRUE(world.Open(options_)); }

void HeadlessTest::TearDown() { world.Close(); }

}  // namespace testutil
