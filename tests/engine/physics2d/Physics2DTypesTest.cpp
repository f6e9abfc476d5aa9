// The colliders register from their own module, with the fields content authors.
#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DTypes.h"

#include <gtest/gtest.h>

namespace Trovask::Engine {
namespace {

TEST(Physics2DTypesTest, CollidersAreBuiltFromTheirAuthoredFields)
{
    // Create and Find look types up by name, so registration has to come first.
    RegisterPhysics2DTypes();
    std::unique_ptr<Component> made = TypeRegistry::Create("Trovask.Engine.BoxCollider2D");
    ASSERT_NE(made, nullptr);
    FieldContext context;
    // Arrays fill the vectors in x, y order; on failure the context carries the reason.
    ASSERT_TRUE(TypeRegistry::SetFields(*made, R"({"size":[2,3],"offset":[1,0],"isTrigger":true,"layer":4})", context))
        << context.error;
    // The reference cast throws std::bad_cast if the name built another type.
    auto& box = dynamic_cast<BoxCollider2D&>(*made);
    EXPECT_EQ(box.size, Vector2(2, 3));
    EXPECT_EQ(box.offset, Vector2(1, 0));
    EXPECT_TRUE(box.isTrigger);
    EXPECT_EQ(box.layer, 4);
    // For the other two colliders only the registration is checked, not their fields.
    EXPECT_NE(TypeRegistry::Find("Trovask.Engine.CircleCollider2D"), nullptr);
    EXPECT_NE(TypeRegistry::Find("Trovask.Engine.PolygonCollider2D"), nullptr);
}

} // namespace
} // namespace Trovask::Engine
