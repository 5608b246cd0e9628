#include <cstddef>
#include <filesystem>
#include <iostream>
#include <malloc.h>
#include <span>

#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/SaveJournal.h"
#include "common/LanguageFonts.h"
#include "common/LocaleSetup.h"
#include "common/Translation.h"

namespace {

// Pictures of this size and more get a mapping of their own.
constexpr int OWN_MAPPING_BYTES = 1024 * 1024;

std::string executableDir() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
}

}  // namespace

int main(int argc, char* argv[]) {
    // Before the command line, whose answers are translated too.
    LocaleSetup::apply();
    Translation::bindCatalogues(Translation::locateCatalogues(executableDir()));
    LanguageFonts::install();
    const CommandLine commandLine(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    if (commandLine.request() != CommandLine::Request::PLAY) return commandLine.answer(std::cout, std::cerr);

    // Sprite sheets come and go with their screens, megabytes each. After
    // the first such free glibc would raise its mmap threshold and serve the
    // next sheet from the heap, where freeing it need not give the memory
    // back; a fixed threshold keeps every large picture in its own mapping.
    mallopt(M_MMAP_THRESHOLD, OWN_MAPPING_BYTES);
    AppDelegate app;
    app.keepHeroes();
    SaveJournal::startFromEnvironment();
    return engine::Application::getInstance()->run();
}
