// Test support for generated programs: compile a source text and run it in a forked child.
#pragma once

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <llvm/IR/Module.h>

#include "codegen/call_depth.h"
#include "codegen/llvm_generator.h"
#include "lexer/lexer.h"
#include "parser/parser.h"

namespace llvm_test {

inline const char* const kFileName = "சோதனை.இர்வம்";

struct RunResult {
    std::string out;   // standard output
    std::string err;   // standard error
    int status = -1;   // exit status; 128 + signal number when a signal ended the child
};

inline std::ostream& operator<<(std::ostream& os, RunResult const& r) {
    return os << "status " << r.status << "\n--- stdout ---\n" << r.out << "\n--- stderr ---\n" << r.err;
}

// Lexes, parses and generates the source; the parser must outlive the generator's use of its tables.
template <class Use>
void withGenerator(std::string const& source, Use use) {
    std::vector<Token> tokens = Lexer(source, kFileName).tokenize();
    Parser parser(tokens, source, kFileName);
    Program program = parser.parse();
    LLVMGenerator generator(program, parser.functionParams, parser.structDefs, parser.abstractStructDefs, source,
                            kFileName);
    use(generator);
}

// Runs `body` in a child whose standard output and error are captured; the
// child ends with status 0 when `body` returns.
// The function holding the body of the program function NAME: its twin, which
// carries the call depth, when it has one.
inline llvm::Function* bodyFunction(llvm::Module& module, std::string const& name) {
    if (llvm::Function* twin = module.getFunction(name + kCallDepthTwinSuffix)) return twin;
    return module.getFunction(name);
}

inline RunResult inChild(std::function<void()> const& body) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return {};
    std::cout.flush();
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        close(err[0]);
        close(err[1]);
        body();
        std::cout.flush();
        std::fflush(nullptr);
        _exit(0);
    }
    close(out[1]);
    close(err[1]);
    RunResult result;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0 && poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// Generates the program and runs it in process (in the child), with the arguments given.
inline RunResult runProgram(std::string const& source, std::vector<std::string> arguments = {}) {
    return inChild([&] {
        withGenerator(source, [&](LLVMGenerator& generator) {
            generator.generate();
            std::vector<char*> argv;
            std::string name = kFileName;
            argv.push_back(name.data());
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            generator.executeJIT(static_cast<int>(argv.size()) - 1, argv.data(), nullptr);
        });
    });
}

// Generates and runs a program tree built by the test itself.
inline RunResult runTree(std::function<Program()> const& build) {
    return inChild([&] {
        Program program = build();
        LLVMGenerator generator(program, {}, {}, {}, "", kFileName);
        generator.generate();
        std::string name = kFileName;
        char* argv[] = {name.data(), nullptr};
        generator.executeJIT(1, argv, nullptr);
    });
}

// The verified module's IR text, printed by the child.
inline RunResult irOf(std::string const& source) {
    return inChild([&] {
        withGenerator(source, [](LLVMGenerator& generator) {
            generator.generate();
            std::cout << generator.getIRString();
        });
    });
}

}  // namespace llvm_test
