#pragma once
// Scene building for the render check and the render benchmark: cameras, meshes, sprites, UI
// rects placed by pixels, textures made in code, and the benchmark's test room.
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UI.h"

#include <memory>
#include <string>

namespace Trovask::App::TestScenes {

// Sprite keys to textures, for GlRenderer::SetSpriteResolver(FindSprite).
void AddSprite(const std::string& key, std::shared_ptr<Trovask::Engine::Texture> texture);
const Trovask::Engine::Texture* FindSprite(const Trovask::Engine::Image& image);
void ClearSprites();

std::shared_ptr<Trovask::Engine::Texture> SolidTexture(int size, Trovask::Engine::Color color);
// A soft-edged white disc on clear.
std::shared_ptr<Trovask::Engine::Texture> DiscTexture(int size);
// `border` pixels of one colour around another.
std::shared_ptr<Trovask::Engine::Texture> FramedTexture(int size, int border, Trovask::Engine::Color edge,
                                                        Trovask::Engine::Color inside);

// A perspective camera at (0, 0, -10) looking along +Z.
Trovask::Engine::Camera& MakeCamera(Trovask::Engine::Scene& scene, Trovask::Engine::Color clear);
// An overlay canvas, one unit a pixel.
Trovask::Engine::Canvas& MakeCanvas(Trovask::Engine::Scene& scene, Trovask::Engine::SceneObject* parent);
// A rect whose lower-left corner sits at `at` from its parent's lower-left corner.
Trovask::Engine::RectTransform& MakeRect(Trovask::Engine::SceneObject& parent, const std::string& name,
                                         Trovask::Engine::Rect at);
Trovask::Engine::Image& MakeImage(Trovask::Engine::SceneObject& parent, const std::string& name,
                                  Trovask::Engine::Rect at, Trovask::Engine::Color color, const std::string& sprite = "");
Trovask::Engine::Text& MakeText(Trovask::Engine::SceneObject& parent, const std::string& name, Trovask::Engine::Rect at,
                                const std::string& text, float size, Trovask::Engine::Color color);
Trovask::Engine::MeshRenderer& MakeMesh(Trovask::Engine::Scene& scene, Trovask::Engine::SceneObject* parent,
                                        std::shared_ptr<Trovask::Engine::Mesh> mesh, Trovask::Engine::Vector3 position,
                                        Trovask::Engine::Color color, const char* shader);
Trovask::Engine::SpriteRenderer& MakeSprite(Trovask::Engine::Scene& scene, Trovask::Engine::SceneObject* parent,
                                            std::shared_ptr<Trovask::Engine::Texture> texture,
                                            Trovask::Engine::Vector3 position, float size, Trovask::Engine::Color color);

struct RoomContents {
    int meshes = 0;
    int sprites = 0;
    int images = 0;
    int texts = 0;
};

// The benchmark's room under `root`: a grid of lit meshes, a cloud of sprites sharing one
// texture, and a canvas filling a width x height screen: a top bar, an inventory of sliced
// slots with icons, a notebook page of wrapped text in four languages, a masked list, buttons.
RoomContents BuildTestRoom(Trovask::Engine::Scene& scene, Trovask::Engine::SceneObject& root, int width, int height);

} // namespace Trovask::App::TestScenes
