#pragma once
// What the vorn-save tool does, as functions the tests can call:
//  dump:   a save file's every field as JSON (texts escaped to ASCII, drawings as base64);
//  create: a save file from such JSON, through the crash-safe write;
//  check:  whether a file loads, and why not.
// For every file our writer produces, create of its dump gives the same bytes.
#include <string>
#include <string_view>

namespace Trovask::Vorn {

class SaveFile;

class SaveFileTool {
public:
    // The JSON form of a save file object.
    static std::string ToJson(const SaveFile& saveFile);
    // Fills a new-state save file from the JSON form; false and error set for JSON that is not of
    // that form (unknown record types, wrong value types, a version other than 2).
    static bool FromJson(std::string_view json, SaveFile& saveFile, std::string& error);

    static bool Dump(const std::string& path, std::string& json, std::string& error);
    static bool Create(std::string_view json, const std::string& path, std::string& error);
    static bool Check(const std::string& path, std::string& error);
};

} // namespace Trovask::Vorn
