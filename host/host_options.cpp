#include "host_options.h"

#include <stdlib.h>
#include <string.h>

#include "core/ascii_case.h"

namespace {

// The next token of a command line: skips blanks, copies one word (double
// quotes group blanks and are dropped) into token. Returns the text after
// it, or 0 when the word does not fit.
const char* NextToken(const char* line, char* token, size_t size) {
    while (*line == ' ' || *line == '\t') ++line;
    size_t length = 0;
    int quoted = 0;
    for (; *line && (quoted || (*line != ' ' && *line != '\t')); ++line) {
        if (*line == '"') {
            quoted = !quoted;
            continue;
        }
        if (length + 1 == size) return 0;
        token[length++] = *line;
    }
    token[length] = '\0';
    return line;
}

// An option's text argument, copied into text (kArgumentSize bytes); the
// line after it, or 0 when it is missing or empty.
const char* TextArgument(const char* line, char* text) {
    char token[kArgumentSize];
    const char* after = NextToken(line, token, sizeof token);
    if (!after || !token[0]) return 0;
    strcpy(text, token);
    return after;
}

// An option's number argument, which must be above 0; the line after it,
// or 0 when it is missing or not above 0.
const char* CountArgument(const char* line, int* count) {
    char token[kArgumentSize];
    const char* after = NextToken(line, token, sizeof token);
    if (!after) return 0;
    *count = atoi(token);
    return *count > 0 ? after : 0;
}

// What a command line without options asks for.
const Options kDefaultOptions = {
    .configName = "VELAROLL.INI", .configGiven = 0,
    .reloadName = "", .reloadMilliseconds = 1000,
    .endAfterSeconds = 0, .endWithProgram = 0,
    .noTwin = 0, .twinnedHost = 0,
    .program = 0, .endRunning = 0,
};

int IsOption(const char* token, const char* shortName, const char* longName) {
    return (token[0] == '-' || token[0] == '/') &&
           (EqualsIgnoringAsciiCase(token + 1, shortName) ||
            EqualsIgnoringAsciiCase(token + 1, longName));
}

}  // namespace

int ParseOptions(const char* commandLine, TwinnedHostOpener openTwinnedHost, Options* options) {
    *options = kDefaultOptions;

    char token[kArgumentSize];
    const char* rest = NextToken(commandLine, token, sizeof token);  // our own name
    while (rest) {
        while (*rest == ' ' || *rest == '\t') ++rest;
        if (!*rest) return 1;
        const char* after = NextToken(rest, token, sizeof token);
        if (!after) return 0;
        if (IsOption(token, "c", "config")) {
            after = TextArgument(after, options->configName);
            options->configGiven = 1;
        } else if (IsOption(token, "t", "time")) {
            after = CountArgument(after, &options->endAfterSeconds);
        } else if (IsOption(token, "r", "reload")) {
            after = TextArgument(after, options->reloadName);
        } else if (IsOption(token, "i", "interval")) {
            after = CountArgument(after, &options->reloadMilliseconds);
        } else if (IsOption(token, "w", "wait")) {
            options->endWithProgram = 1;
        } else if (IsOption(token, "end", "end")) {
            options->endRunning = 1;
        } else if (IsOption(token, "n", "notwin")) {
            options->noTwin = 1;
        } else if (IsOption(token, "twin", "twin")) {
            after = NextToken(after, token, sizeof token);
            if (!after) return 0;
            options->twinnedHost = openTwinnedHost(token);
            if (!options->twinnedHost) return 0;
        } else {
            options->program = rest;
            return 1;
        }
        if (!after) return 0;
        rest = after;
    }
    return 1;
}
