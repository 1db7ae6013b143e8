// Console mode's back end: running the program in this process or building a native executable.
#include "driver/console_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include <llvm/Support/MemoryBuffer.h>

#include "codegen/in_process_program.h"
#include "codegen/llvm_generator.h"
#include "driver/banners.h"
#include "driver/cache_folder.h"
#include "driver/colours.h"
#include "driver/inprocess_link.h"
#include "driver/native_link.h"
#include "driver/program_cache.h"
#include "runtime/bitcode.h"

namespace {

void reportFailure(const char* text, std::string const& detail = "") {
    std::cerr << colour::red << text << detail << colour::reset << "\n";
}

// The program's result is not the tool's: a program that wants a status
// ends the process itself.
void runLoaded(LoadedProgram& program, std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The program writes through the C library, the tool through its own
    // stream buffer: each is emptied before the other writes.
    std::cout.flush();
    program.run(static_cast<int>(arguments.size()), argv.data());
    std::fflush(stdout);
}

// Compiles the program, keeps its object code in the cache for the next run
// of the same source, and runs it. Status 1 when the program cannot be
// loaded (no address space for its code, among others).
int runInProcess(LLVMGenerator& generator, Parser const& parser, std::string const& sourceText,
                 RunSettings const& settings) {
    std::vector<std::unique_ptr<llvm::MemoryBuffer>> objects;
    if (!generator.compileForThisProcess(objects)) return 0;
    std::vector<llvm::MemoryBufferRef> references;
    for (auto const& object : objects) references.push_back(object->getMemBufferRef());
    // Kept before the run: a program may end the process.
    ProgramCache(settings.cacheFolder, programCacheKey(sourceText))
        .store(settings.sourceFileName, parser.importResolutions, references);
    std::string problem;
    std::unique_ptr<LoadedProgram> program = LoadedProgram::load(references, problem);
    if (!program) {
        std::cerr << problem << std::endl;
        return 1;
    }
    runLoaded(*program, settings.programArguments);
    return 0;
}

// The linker inside the tool when it can take the link; the external one
// the driver has always looked for otherwise. Either reports its own errors.
bool linkNative(CommandLine const& objects, std::string const& executable, std::string const& installDir) {
    if (hasInProcessLinker()) {
        CommandLine const command = getInProcessLinkerCommand(objects, executable, installDir);
        if (!command.empty()) return linkInProcess(command);
    }
    return runCommand(getNativeLinkerCommand(objects, executable, installDir)) == 0;
}

// The run-time helpers, compiled once when the tool was built, written
// beside the program's object for the link: no build compiles them again.
std::optional<BuildObjectFile> writeRuntimeObject(std::string const& folder, std::string& reason) {
    std::optional<BuildObjectFile> file = BuildObjectFile::create(folder, kRuntimeObjectStem, reason);
    if (!file) return file;
    Descriptor out(open(file->path().c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC));
    bool written = out && writeAll(out.get(), reinterpret_cast<const char*>(kRuntimeNativeObject),
                                   kRuntimeNativeObjectSize);
    written = out && close(out.release()) == 0 && written;
    if (!written) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    return file;
}

const char* const kEmissionFailed = "🚨 இர்வம் இயந்திரக் குறியீடு உருவாக்குவதில் தோல்வி!";

int buildNative(LLVMGenerator& generator, Parser const& parser, RunSettings const& settings) {
    // Again for every build of the watch loop: an edit may import the file that -o names.
    if (!executableNameIsUsable(settings, parser.importResolutions, std::cerr)) return 1;
    std::string const executable = executableNameFor(settings.sourceFileName, settings.outputName);
    std::string reason;
    // Removed again on every way out of this function, the objects before their folder.
    std::optional<BuildWorkFolder> work = BuildWorkFolder::open(settings.cacheFolder, reason);
    std::optional<BuildObjectFile> object = work ? BuildObjectFile::create(work->path(), reason) : std::nullopt;
    std::optional<BuildObjectFile> runtime = object ? writeRuntimeObject(work->path(), reason) : std::nullopt;
    if (!object || !runtime) {
        // The same two lines as when the emitter itself cannot open the file.
        if (work) reason += " ('" + work->shownPath() + "')";
        std::cerr << "🚨 கோப்பு திறக்க முடியவில்லை: " << reason << std::endl;
        reportFailure(kEmissionFailed);
        return 1;
    }
    if (!generator.emitObjectFile(object->path(), "")) {
        reportFailure(kEmissionFailed);
        return 1;
    }
    if (!linkNative({object->path(), runtime->path()}, executable, settings.installDir)) {
        reportFailure("பிழை: தொகுப்பு இணைப்பில் சிக்கல்! சிஸ்டம் சூழலைச் சரிபார்க்கவும்.");
        return 1;
    }
    std::cout << colour::green << "✨ தனித்தனி நேட்டிவ் பைனரி வெற்றிகரமாகத் தொகுக்கப்பட்டது: " << executable
              << colour::reset << "\n";
    std::cout.flush();
    return 0;
}

}  // namespace

bool executableNameIsUsable(RunSettings const& settings, std::vector<ImportResolution> const& imports,
                            std::ostream& err) {
    std::string const executable = executableNameFor(settings.sourceFileName, settings.outputName);
    // Every file the program is made of: the executable must overwrite none of them.
    std::vector<std::string> sources{settings.sourceFileName};
    for (ImportResolution const& import : imports) sources.push_back(import.path);
    for (std::string const& source : sources) {
        switch (checkExecutableName(source, executable)) {
            case ExecutableNameProblem::None:
                continue;
            case ExecutableNameProblem::IsTheSource:
                err << "பிழை: வெளியீட்டுப் பெயர் '" << executable << "' மூலக் கோப்பு '" << source
                    << "' ஐயே குறிக்கிறது! இயங்கு கோப்பு உமது நிரலை அழித்துவிடும்; வேறு பெயரைத் தரவும்." << std::endl;
                return false;
            case ExecutableNameProblem::IsStandardOutput:
                err << "பிழை: வெளியீட்டுப் பெயர் '-' ஏற்கப்படாது: இயங்கு கோப்பைத் திரைக்கு எழுத முடியாது. "
                       "'-' என்ற கோப்பு வேண்டுமெனில் './-' எனத் தரவும்."
                    << std::endl;
                return false;
        }
    }
    return true;
}

bool runFromCache(RunSettings& settings) {
    if (settings.web || settings.build || settings.watch) return false;
    std::string const folder = createCacheFolder();
    if (folder.empty()) return false;
    ProgramCache cache(folder, programCacheKey(settings.sourceText));
    std::optional<CachedProgram> cached = cache.load(settings.sourceFileName);
    if (!cached) return false;
    std::string problem;
    std::unique_ptr<LoadedProgram> program = LoadedProgram::load(cached->objects, problem);
    if (!program) {
        cache.forget();
        return false;
    }
    settings.cacheFolder = folder;
    printVornakBanner(settings.sourceFileName, false);
    settings.programArguments = programArgumentList(settings);
    runLoaded(*program, settings.programArguments);
    return true;
}

int compileAndRun(Program const& program, Parser const& parser, std::string const& sourceText,
                  RunSettings const& settings) {
    try {
        LLVMGenerator generator(program, parser.functionParams, parser.structDefs, parser.abstractStructDefs,
                                sourceText, settings.sourceFileName);
        // Nobody reads the IR of a run or a build: its values need no names,
        // which cost time for every instruction made.
        generator.context.setDiscardValueNames(true);
        generator.generate();  // fills the generator's own module, which goes on
        if (!settings.build) return runInProcess(generator, parser, sourceText, settings);
        return buildNative(generator, parser, settings);
    } catch (std::exception const& failure) {
        reportFailure("🚨 இயக்கப் பொறி பிழை: ", failure.what());
        return settings.build ? 1 : 0;
    }
}
