#include <CLI/CLI.hpp>
#include <iostream>

#include "lab/check/ContentCheck.h"
#include "platform/device/Profile.h"

int main(int argc, char** argv) {
    CLI::App lab("Development tools for Kestrova.", "kestrova-lab");
    lab.require_subcommand(1);
    int exitCode = 0;

    std::filesystem::path packedFolder = Profile::packedFolder();
    lab.add_subcommand("check-content", "Check the tables, texts, pictures, sounds and templates")
        ->callback([&] { exitCode = checkContent(packedFolder, std::cout); })
        ->add_option("--packed", packedFolder, "The packed content, if not the program's own");

    try {
        lab.parse(argc, argv);
    } catch (const CLI::ParseError& problem) {
        return lab.exit(problem);
    } catch (const std::exception& problem) {
        std::cerr << problem.what() << '\n';
        return 1;
    }
    return exitCode;
}
