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

int IsOption(const char* token, const char* shortName, const char* longName) {
    return (token[0] == '-' || token[0] == '/') &&
           (EqualsIgnoringAsciiCase(token + 1, shortName) ||
            EqualsIgnoringAsciiCase(token + 1, longName));
}

}  // namespace

int ParseOptions(const char* commandLine, TwinnedHostOpener openTwinnedHost, Options* options) {
    strcpy(options->configName, "VELAROLL.INI");
    options->configGiven = 0;
    options->endAfterSeconds = 0;
    options->endWithProgram = 0;
    options->noTwin = 0;
    options->twinnedHost = 0;
    options->program = 0;
    options->reloadName[0] = '\0';
    options->reloadMilliseconds = 1000;

    char token[kArgumentSize];
    const char* rest = NextToken(commandLine, token, sizeof token);  // our own name
    while (rest) {
        while (*rest == ' ' || *rest == '\t') ++rest;
        if (!*rest) return 1;
        const char* after = NextToken(rest, token, sizeof token);
        if (!after) return 0;
        if (IsOption(token, "c", "config")) {
            after = NextToken(after, token, sizeof token);
            if (!after || !token[0]) return 0;
            strcpy(options->configName, token);
            options->configGiven = 1;
        } else if (IsOption(token, "t", "time")) {
            after = NextToken(after, token, sizeof token);
            if (!after) return 0;
            options->endAfterSeconds = atoi(token);
            if (options->endAfterSeconds <= 0) return 0;
        } else if (IsOption(token, "r", "reload")) {
            after = NextToken(after, token, sizeof token);
            if (!after || !token[0]) return 0;
            strcpy(options->reloadName, token);
        } else if (IsOption(token, "i", "interval")) {
            after = NextToken(after, token, sizeof token);
            if (!after) return 0;
            options->reloadMilliseconds = atoi(token);
            if (options->reloadMilliseconds <= 0) return 0;
        } else if (IsOption(token, "w", "wait")) {
            options->endWithProgram = 1;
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
        rest = after;
    }
    return 1;
}
