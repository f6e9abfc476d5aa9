#pragma once
// Registers the localization's asset and component types with the type registry; start-up, the
// tests and the tools call it before loading content. Calling it again is harmless.
namespace Trovask::MirelLocalization {

// Trovask.MirelLocalization.StringTableAsset (keys, values), StringTableLoader,
// LocalizedText (key) and Trovask.Vorn.LocalizedImage (key, sprite).
void RegisterLocalizationTypes();

} // namespace Trovask::MirelLocalization
