// The code generator's part of a web build: the program's WebAssembly object.
#include "driver/web/web_object.h"

#include <exception>
#include <iostream>
#include <mutex>

#include "codegen/llvm_generator.h"
#include "diagnostics/hostdiag.h"
#include "driver/colours.h"
#include "driver/server/site_state.h"

namespace {

// Turns one run of the code generator into an ObjectEmission. webObjectEmitter binds the inputs
// and the build supplies only the object path, so generation starts when the build calls the
// emitter, not when it is made. A false return from the generator becomes Failed, and an exception
// becomes Aborted or, for a DiagnosticReported, passes through to the caller.
ObjectEmission emitWebObject(Program const& program, Parser const& parser, std::string const& sourceText,
                             std::string const& sourceFileName, std::string const& objectPath) {
    try {
        LLVMGenerator generator(program, parser.functionParams, parser.structDefs, parser.abstractStructDefs,
                                sourceText, sourceFileName);
        // Must be set before generate(), which would otherwise run without web mode.
        generator.webMode = true;
        generator.generate();
        return generator.emitObjectFile(objectPath, kWebTriple) ? ObjectEmission::Written : ObjectEmission::Failed;
    } catch (DiagnosticReported const&) {
        // Without this clause, catch (...) would turn the exception into Aborted.
        throw;  // reported already; the build undoes its steps on the way out
    } catch (std::exception const& failure) {
        // Held until the handler returns, so other holders of g_coutMutex cannot write into the
        // middle of the message.
        std::lock_guard<std::mutex> lock(g_coutMutex);
        std::cerr << colour::red << "🚨 (வலைப்பொறி குறியீடு உருவாக்கம்): " << failure.what() << colour::reset
                  << "\n";
        std::cerr.flush();
        return ObjectEmission::Aborted;
    } catch (...) {
        return ObjectEmission::Aborted;
    }
}

}  // namespace

WebObjectEmitter webObjectEmitter(Program const& program, Parser const& parser, std::string const& sourceText,
                                  std::string const& sourceFileName) {
    // Only the file name is copied, so the caller may pass a temporary for it; program, too, is
    // held by reference and must outlive the emitter.
    return [&program, &parser, &sourceText, sourceFileName](std::string const& objectPath) {
        return emitWebObject(program, parser, sourceText, sourceFileName, objectPath);
    };
}
