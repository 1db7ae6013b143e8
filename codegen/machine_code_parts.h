// Machine code on every core: a large module cut into linkable parts, each compiled to an object on a thread of its own.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace llvm {
class MemoryBuffer;
class Module;
class TargetMachine;
}  // namespace llvm

// Makes a target machine for one thread: a machine is never shared between threads.
using TargetMachineMaker = std::function<std::unique_ptr<llvm::TargetMachine>()>;

// The objects of one module, being made. A part that failed gives null.
class ObjectsInMaking {
public:
    // Waits for every part; in the order of the parts.
    std::vector<std::unique_ptr<llvm::MemoryBuffer>> take();

private:
    friend ObjectsInMaking startMachineCode(llvm::Module& module, TargetMachineMaker const& makeMachine,
                                            unsigned cores);
    std::unique_ptr<llvm::MemoryBuffer> whole_;  // a small module: made at once, on the calling thread
    std::vector<std::future<std::unique_ptr<llvm::MemoryBuffer>>> parts_;
};

// How many parts a module of this many instructions is cut into on this many
// cores: one until each part has enough work to repay cutting it off.
unsigned partsFor(size_t instructions, unsigned cores);

// The machine code of a module as relocatable objects in memory. A small
// module is compiled at once on the calling thread. A large one is cut into
// parts of about equal work (LLVM's SplitModule deals external symbols out by
// a hash of their names, which leaves some parts twice as long as others,
// and copies the module once per part on this thread); every local symbol is first made visible under a name of the
// program's own ("__irvam_local." and its old name), so that the parts link
// to each other and never to a like-named symbol of the helpers.
// The module is written as bitcode once; each part's thread reads it into a
// context of its own, its own function bodies only, and compiles it there
// while the caller goes on with other work.
// The module is left cut up (its local symbols made visible) and must not be
// compiled again.
ObjectsInMaking startMachineCode(llvm::Module& module, TargetMachineMaker const& makeMachine, unsigned cores);

// The machine code of one module as an object in memory, compiled on the
// calling thread with the given machine; null when the machine cannot emit one.
std::unique_ptr<llvm::MemoryBuffer> compileToObject(llvm::Module& module, llvm::TargetMachine& machine);
