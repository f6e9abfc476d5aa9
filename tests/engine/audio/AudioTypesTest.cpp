// The audio source registers from its own module, with the fields content authors.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/data/TypeRegistry.h"

#include <gtest/gtest.h>

namespace Trovask::Engine {
namespace {

TEST(AudioTypesTest, TheSourceIsBuiltFromItsAuthoredFields)
{
    RegisterAudioTypes();
    std::unique_ptr<Component> made = TypeRegistry::Create("Trovask.Engine.AudioSource");
    ASSERT_NE(made, nullptr);
    FieldContext context;
    ASSERT_TRUE(TypeRegistry::SetFields(*made, R"({"volume":0.5,"loop":true,"outputGroup":"Music"})", context)) << context.error;
    auto& source = dynamic_cast<AudioSource&>(*made);
    EXPECT_FLOAT_EQ(source.volume, 0.5f);
    EXPECT_TRUE(source.loop);
    EXPECT_EQ(source.outputGroup, "Music");
}

} // namespace
} // namespace Trovask::Engine
