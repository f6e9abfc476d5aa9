// The eases register from the tween module itself, so content reads them by name.
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

#include <gtest/gtest.h>

namespace Trovask::Engine {
namespace {

class Eased : public Component {
public:
    Ease ease = Ease::Linear;
};

TEST(TweenTypesTest, AnAuthoredEaseIsReadByName)
{
    RegisterTweenTypes();
    TypeRegistry::RegisterComponent<Eased>("TweenTypesTest.Eased").Field("ease", &Eased::ease);
    Eased eased;
    FieldContext context;
    ASSERT_TRUE(TypeRegistry::SetFields(eased, R"({"ease":"InOutBack"})", context)) << context.error;
    EXPECT_EQ(eased.ease, Ease::InOutBack);
    EXPECT_FALSE(TypeRegistry::SetFields(eased, R"({"ease":"Wobbly"})", context));
}

} // namespace
} // namespace Trovask::Engine
