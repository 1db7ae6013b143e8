// A program's machine code loaded into this process beside the run-time helpers, ready for its main to run.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace llvm {
class MemoryBufferRef;
}  // namespace llvm

class LoadedProgram {
public:
    // The objects (not copied: their bytes must outlive the program) loaded
    // beside the run-time helpers and bound to each other and to this
    // process's C library. Null when they cannot be loaded or define no
    // main; problem then holds the line to report.
    static std::unique_ptr<LoadedProgram> load(std::vector<llvm::MemoryBufferRef> const& objects,
                                               std::string& problem);
    // Runs main(argc, argv) on this thread and returns its result. A program
    // that ends the process (its exit built-in, a run-time error outside a
    // try block) ends the tool with its status at once.
    int run(int argc, char** argv);

    ~LoadedProgram();
    LoadedProgram(LoadedProgram const&) = delete;
    LoadedProgram& operator=(LoadedProgram const&) = delete;

private:
    LoadedProgram();
    struct State;
    std::unique_ptr<State> state_;
};
