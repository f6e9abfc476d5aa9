/*
 * Turns interface content into shared, counted textures. A DecalTarget asks the manager for its
 * content's texture; the manager returns a known one or has the generator make it, and the
 * generator queues an instance of the content for its camera. The texture id is handed out at
 * once, while the drawing follows in a later frame as LateUpdate works through the queue. A
 * language change queues each known content again into the texture it already has. Each successful
 * GetDecal has to be matched by one ReturnDecal with the same key.
 */
#include "game/notebook/Decals.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeProperties.h"
#include "engine/data/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/localization/Localization.h"

#include <cmath>

namespace Trovask::Vorn {
namespace {

// Finds the largest power of two not above value and compares the distances to it and to the next
// one; a tie goes down. 100 lies between 64 and 128, 36 and 28 away, and gives 128; 96 is 32 from
// both and gives 64. Expects a value of at least 1.
int NearestPowerOfTwo(int value)
{
    int lower = 1;
    while (lower * 2 <= value) {
        lower *= 2;
    }
    const int upper = lower * 2;
    return value - lower <= upper - value ? lower : upper;
}

// Clearing the lowest set bit leaves zero only when there was just one: 64 & 63 is 0, while 96 &
// 95 is 64.
bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

} // namespace

DecalSize DecalSizeFor(Engine::Vector2 rectSize, std::vector<std::string>& warnings, std::string& error)
{
    const float w = std::round(rectSize.x);
    const float h = std::round(rectSize.y);
    // The sides are already rounded here, so 0.5 counts as 1 and passes while 0.4 becomes 0 and is
    // refused. The negated comparisons also refuse NaN, which a plain w < 1 would let through to
    // the integer conversion below.
    if (!(w >= 1.0f) || !(h >= 1.0f) || w > 4096.0f || h > 4096.0f) {
        error = "The decal content's size " + std::to_string(rectSize.x) + " x " + std::to_string(rectSize.y) +
                " is outside 1..4096; no texture is made.";
        return {};
    }
    DecalSize size{static_cast<int>(w), static_cast<int>(h)};
    if (!IsPowerOfTwo(size.width)) {
        // For example 300 becomes 256, being 44 from 256 and 212 from 512.
        const int fixed = std::min(4096, NearestPowerOfTwo(size.width));
        warnings.push_back("The width of the rect transform needs to be power of two. It is " +
                           std::to_string(size.width) + ", fixing it to be " + std::to_string(fixed) + ".");
        size.width = fixed;
    }
    if (!IsPowerOfTwo(size.height)) {
        const int fixed = std::min(4096, NearestPowerOfTwo(size.height));
        warnings.push_back("The height of the rect transform needs to be power of two. It is " +
                           std::to_string(size.height) + ", fixing it to be " + std::to_string(fixed) + ".");
        size.height = fixed;
    }
    return size;
}

// --- generator ---------------------------------------------------------------------------------------

void DecalGenerator::OnCreated()
{
    if (decalCamera.Get() == nullptr) {
        decalCamera = Engine::Ref<Engine::Camera>(Object().GetComponentInChildren<Engine::Camera>(true));
    }
    // The camera stays off except while draws are pending: QueueDraw turns it on and LateUpdate
    // turns it off after the last one.
    if (Engine::Camera* camera = decalCamera.Get()) {
        camera->SetEnabled(false);
    }
}

// Puts a new instance of the content below the camera's object, or returns null without a camera,
// without a key or when the load fails. It waits for the load. A failed load's handle is released
// here, a successful one is kept in templates.
Engine::SceneObject* DecalGenerator::MakeInstance(const Engine::AssetKey& content)
{
    Engine::Camera* camera = decalCamera.Get();
    if (camera == nullptr || content.value.empty()) {
        return nullptr;
    }
    auto handle = Engine::Assets::LoadAsync<Engine::SceneTemplate>(content);
    if (!handle.WaitForCompletion()) {
        handle.Release();
        return nullptr;
    }
    Engine::SceneObject* instance = Engine::Assets::Instantiate(handle, Object().OwnerScene(), &camera->Object());
    templates.push_back(handle);
    return instance;
}

void DecalGenerator::QueueDraw(Engine::SceneObject* instance, int renderTextureId)
{
    Engine::Camera* camera = decalCamera.Get();
    // Only a canvas on the content's root is bound to the decal camera; canvases deeper down keep
    // their own settings.
    if (auto* canvas = instance->GetComponent<Engine::Canvas>()) {
        canvas->renderMode = Engine::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = Engine::Ref<Engine::Camera>(camera);
    }
    // LateUpdate sets the target again from the front of the queue, so with earlier draws waiting
    // this value does not last.
    camera->targetTexture = renderTextureId;
    camera->SetEnabled(true);
    // Drawn in the next render; taken down after it.
    pending.push_back({Engine::Ref<Engine::SceneObject>(instance), renderTextureId, 2});
}

// The instance is made before the size is known, because the size is read from its root rectangle.
// A refused size therefore has to destroy the instance again before returning 0.
int DecalGenerator::GenerateDecal(const Engine::AssetKey& content)
{
    Engine::SceneObject* instance = MakeInstance(content);
    if (instance == nullptr) {
        Engine::Log::Error(std::string(DecalManager::LogPrefix) + "Decal content '" + content.value +
                           "' could not be made.");
        return 0;
    }
    Engine::Vector2 rectSize;
    if (auto* rect = instance->GetComponent<Engine::RectTransform>()) {
        rectSize = rect->sizeDelta;
    }
    std::vector<std::string> warnings;
    std::string error;
    const DecalSize size = DecalSizeFor(rectSize, warnings, error);
    for (const std::string& warning : warnings) {
        Engine::Log::Warning(warning);
    }
    if (!error.empty()) {
        Engine::Log::Error(std::string(DecalManager::LogPrefix) + error);
        instance->Destroy();
        return 0;
    }
    // The caller gets the id before anything is drawn into the texture; the drawing waits for its
    // turn in the queue.
    const int texture = Engine::RenderTexture::Create(size.width, size.height, false).Id();
    QueueDraw(instance, texture);
    return texture;
}

// Reuses the texture id, so materials that show it need no change; the size is not worked out
// again. If the instance can't be made, nothing is queued and the texture is left alone.
void DecalGenerator::RecreateDecal(const Engine::AssetKey& content, int renderTextureId)
{
    if (Engine::SceneObject* instance = MakeInstance(content)) {
        QueueDraw(instance, renderTextureId);
    }
}

void DecalGenerator::LateUpdate()
{
    // One draw a frame: the camera's target is the first pending texture.
    if (pending.empty()) {
        return;
    }
    Draw& draw = pending.front();
    Engine::Camera* camera = decalCamera.Get();
    if (camera != nullptr) {
        camera->targetTexture = draw.texture;
    }
    // The instances all sit under the same camera, so those still waiting are switched off to keep
    // them out of the front draw's picture.
    for (Draw& other : pending) {
        if (Engine::SceneObject* object = other.instance.Get()) {
            object->SetActive(&other == &draw);
        }
    }
    // A draw starts with 2: its first LateUpdate at the front brings it to 1 and leaves it up for
    // the render, its second brings it to 0 and takes it down. Two queued draws thus need four
    // calls.
    if (--draw.framesLeft > 0) {
        return;
    }
    if (Engine::SceneObject* object = draw.instance.Get()) {
        object->Destroy();
    }
    // draw refers to the front element, so it must not be used after this erase.
    pending.erase(pending.begin());
    if (pending.empty() && camera != nullptr) {
        camera->SetEnabled(false);
        camera->targetTexture = 0;
    }
}

// --- manager -----------------------------------------------------------------------------------------

void DecalManager::OnCreated()
{
    // A second manager stops here with registered still false, and the first one stays the
    // instance.
    if (instance.Get() != nullptr && instance.Get() != this) {
        Engine::Log::Error(std::string(LogPrefix) + "There is more than 1 " + "DecalManager" +
                           " instance. This is not supported.");
        return;
    }
    instance = Engine::Ref<DecalManager>(this);
    registered = true;
    if (decalGenerator.Get() == nullptr) {
        decalGenerator = Engine::Ref<DecalGenerator>(Object().GetComponentInChildren<DecalGenerator>(true));
    }
}

void DecalManager::OnEnabled()
{
    languageSubscription = MirelLocalization::Localization::Changed.Add([this] { RedrawAll(); });
}

void DecalManager::OnDisabled() { MirelLocalization::Localization::Changed.Remove(languageSubscription); }

void DecalManager::OnDestroyed()
{
    // Releases the textures whatever their user counts, since the table that tracks them goes too.
    for (auto& [key, entry] : decals) {
        Engine::RenderTexture::Release(entry.texture);
    }
    decals.clear();
    if (registered && instance.Get() == this) {
        instance = {};
    }
}

void DecalManager::RedrawAll()
{
    DecalGenerator* generator = decalGenerator.Get();
    if (generator == nullptr) {
        return;
    }
    // Adds one draw per content to the generator's queue and leaves the user counts as they are.
    for (auto& [key, entry] : decals) {
        generator->RecreateDecal(Engine::AssetKey{key}, entry.texture);
    }
}

// Each call that returns a texture adds one user, including repeated calls from the same caller.
int DecalManager::GetDecal(const Engine::AssetKey& content)
{
    DecalManager* manager = instance.Get();
    if (manager == nullptr) {
        Engine::Log::Error(std::string(LogPrefix) + "No DecalManager instance available. Returning NULL.");
        return 0;
    }
    if (auto found = manager->decals.find(content.value); found != manager->decals.end()) {
        ++found->second.users;
        return found->second.texture;
    }
    DecalGenerator* generator = manager->decalGenerator.Get();
    const int texture = generator != nullptr ? generator->GenerateDecal(content) : 0;
    // A 0 is not stored, so content that failed is tried afresh on its next request.
    if (texture != 0) {
        manager->decals[content.value] = {texture, 1};
    }
    return texture;
}

void DecalManager::ReturnDecal(const Engine::AssetKey& content)
{
    DecalManager* manager = instance.Get();
    if (manager == nullptr) {
        return;
    }
    auto found = manager->decals.find(content.value);
    if (found == manager->decals.end()) {
        return;
    }
    // With two users, the first return leaves 1 and the texture stays; the second reaches 0,
    // releases it and drops the entry, so a later GetDecal makes a new texture.
    if (--found->second.users <= 0) {
        Engine::RenderTexture::Release(found->second.texture);
        manager->decals.erase(found);
    }
}

int DecalManager::Users(const Engine::AssetKey& content) const
{
    const auto found = decals.find(content.value);
    return found != decals.end() ? found->second.users : 0;
}

// --- target --------------------------------------------------------------------------------------------

void DecalTarget::Show()
{
    Engine::Renderer* renderer = targetRenderer.Get();
    if (renderer == nullptr) {
        return;
    }
    // Empty content or a refused decal gives 0, which goes to the material as well. holding
    // records whether a user was counted, so that exactly the successful requests are returned
    // later.
    const int texture = decalContent.value.empty() ? 0 : DecalManager::GetDecal(decalContent);
    holding = texture != 0;
    renderer->material().SetRenderTexture(texturePropertyName, texture);
}

void DecalTarget::OnEnabled()
{
    if (targetRenderer.Get() == nullptr) {
        targetRenderer = Engine::Ref<Engine::Renderer>(Object().GetComponent<Engine::Renderer>());
    }
    Show();
}

void DecalTarget::OnDisabled()
{
    // The material lets go of the texture first, because returning it may release it.
    if (Engine::Renderer* renderer = targetRenderer.Get()) {
        renderer->material().SetRenderTexture(texturePropertyName, 0);
    }
    if (holding) {
        DecalManager::ReturnDecal(decalContent);
        holding = false;
    }
}

void DecalTarget::SetContent(const Engine::AssetKey& content)
{
    if (content.value == decalContent.value) {
        return;
    }
    // Must come before the assignment below: ReturnDecal needs the old key to find the entry that
    // was counted.
    if (holding) {
        DecalManager::ReturnDecal(decalContent);
        holding = false;
    }
    decalContent = content;
    // While disabled the new content is just stored; OnEnabled requests its texture.
    if (IsActiveAndEnabled()) {
        Show();
    }
}

void RegisterDecalTypes()
{
    using Engine::TypeRegistry;
    // Textures, user counts and holding are run-time state and are not registered as fields.
    TypeRegistry::RegisterComponent<DecalGenerator>("Trovask.Vorn.DecalGenerator")
        .Field("decalCamera", &DecalGenerator::decalCamera);
    TypeRegistry::RegisterComponent<DecalManager>("Trovask.Vorn.DecalManager")
        .Field("decalGenerator", &DecalManager::decalGenerator);
    TypeRegistry::RegisterComponent<DecalTarget>("Trovask.Vorn.DecalTarget")
        .Field("decalContent", &DecalTarget::decalContent)
        .Field("targetRenderer", &DecalTarget::targetRenderer)
        .Field("texturePropertyName", &DecalTarget::texturePropertyName);
}

} // namespace Trovask::Vorn
