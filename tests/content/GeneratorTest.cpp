// The committed defaults are exactly what the generator writes, so neither is edited without the other.
#include <gtest/gtest.h>

#include "content/DefaultContent.h"
#include "content/ShippedData.h"
#include "data/JsonCodec.h"

namespace game {
namespace {

TEST(DefaultContent, CommittedFileIsTheGeneratorsOutput) {
    const std::string generated = Encode(GenerateDefaultGameData());
    ASSERT_FALSE(test::ShippedText().empty()) << "assets/GameData.json is missing";
    // Compare sizes first so a mismatch does not print a quarter of a megabyte.
    ASSERT_EQ(generated.size(), test::ShippedText().size()) << "run: levelgen assets/GameData.json";
    EXPECT_TRUE(generated == test::ShippedText()) << "run: levelgen assets/GameData.json";
}

TEST(DefaultContent, GenerationIsRepeatable) {
    EXPECT_TRUE(GenerateDefaultGameData() == GenerateDefaultGameData());
}

}  // namespace
}  // namespace game
