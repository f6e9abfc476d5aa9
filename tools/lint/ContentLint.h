#pragma once
// The content lint: reads a content folder the way the game would and reports everything that
// would fail or go unnoticed at run time. One line per problem, "<file>: <JSON path>: <what>"
// (the path is left out when the whole file is meant), in the order found.
//
// Checked: the catalogue (members, keys, safe file paths, files present, duplicate keys); every
// scene, template and data asset against the type registry (unknown types or fields, wrong
// values, object and component references that do not resolve, duplicate member names, sibling
// objects of the same name, scenes of the same name); asset keys that name nothing in the
// catalogue; string-table keys missing in any language or used by content but defined nowhere;
// puzzles the puzzle manager cannot reach, of unknown record types, or with duplicate ids; room
// scenes without objects; sound files (WAV, Ogg) the engine's decoders refuse; sound effects
// without clips or with a range whose minimum is above its maximum; texts whose {...}
// placeholders are bad or differ between the languages of one key.
//
// When the folder has the test room's part (test/catalog.json, which tests add to the catalogue)
// the content is linted twice, alone and with the part, and the problems of both are reported.
//
// Call Trovask::Vorn::RegisterGameTypes() first. Scenes are built into the engine's world
// without ever being activated (no component hook runs) and unloaded again.
#include <string>
#include <vector>

namespace Trovask::Vorn::Lint {

std::vector<std::string> LintContent(const std::string& contentFolder);

} // namespace Trovask::Vorn::Lint
