// vorn-save: a save file tool for players and authors.
//   vorn-save dump FILE          every field as JSON on standard output
//   vorn-save create JSON FILE   writes FILE from JSON (a path, or - for standard input)
//   vorn-save check FILE         exit 0 and "FILE: loads" when FILE loads, 1 (and the reason on
//                                stderr) when not
#include <iostream>
#include <iterator>
#include <string>

#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "game/persistence/SaveFileTool.h"

using Trovask::Vorn::SaveFileTool;

namespace {

int Usage()
{
    std::cerr << "usage: vorn-save dump FILE\n"
                 "       vorn-save create JSON FILE   (JSON may be - for standard input)\n"
                 "       vorn-save check FILE\n";
    return 2;
}

int Fail(const std::string& error)
{
    std::cerr << "vorn-save: " << error << "\n";
    return 1;
}

bool ReadInput(const std::string& source, std::string& text, std::string& error)
{
    if (source == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    Trovask::Engine::FileResult read = Trovask::Engine::Files::ReadAll(source, text, size_t{256} << 20);
    error = read.error;
    return read.ok;
}

} // namespace

int main(int argc, char** argv)
{
    // Standard output carries the dump only; reasons go to standard error from here.
    Trovask::Engine::Log::SetConsoleEnabled(false);
    const std::string command = argc > 1 ? argv[1] : "";
    std::string error;
    if (command == "dump" && argc == 3) {
        std::string json;
        if (!SaveFileTool::Dump(argv[2], json, error)) {
            return Fail(error);
        }
        std::cout << json;
        return 0;
    }
    if (command == "create" && argc == 4) {
        std::string json;
        if (!ReadInput(argv[2], json, error) || !SaveFileTool::Create(json, argv[3], error)) {
            return Fail(error);
        }
        return 0;
    }
    if (command == "check" && argc == 3) {
        if (!SaveFileTool::Check(argv[2], error)) {
            return Fail(error);
        }
        // A good file says so, so a silent run never has to be read as success.
        std::cout << argv[2] << ": loads\n";
        return 0;
    }
    return Usage();
}
