// Feeds arbitrary bytes to the call-text parser and the statement normaliser. Besides
// the sanitizers' checks, it stops on answers that break the parser's promises.

#include "fuzz/FuzzSupport.h"
#include "server/CallText.h"

#include <cstddef>
#include <cstdint>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The explicit size keeps zero bytes in the text, and invalid UTF-8 becomes replacement
    // characters.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    server::ParsedCall call;
    server::CallTextError error;
    if (server::parseCallText(text, &call, &error)) {
        check(!call.name.isEmpty());
        for (const server::CallArgument& argument : call.arguments) {
            // A Timestamp meets this test and the next, so it needs both a valid date and a valid
            // time.
            if (argument.kind == server::CallArgument::Kind::Date
                || argument.kind == server::CallArgument::Kind::Timestamp)
                check(argument.date.isValid());
            if (argument.kind == server::CallArgument::Kind::Time
                || argument.kind == server::CallArgument::Kind::Timestamp)
                check(argument.time.isValid());
            if (argument.kind == server::CallArgument::Kind::Number
                || argument.kind == server::CallArgument::Kind::Word)
                check(!argument.text.isEmpty());
        }
    } else {
        check(error.number == 102 || error.number == 241);
        check(!error.message.isEmpty());
        // Counted in UTF-16 units of the text, not input bytes; the end itself is allowed, so
        // empty text permits only 0.
        check(error.position >= 0 && error.position <= text.size());
    }

    const QString normalised = server::normaliseStatement(text);
    // Normalising must be idempotent: a second pass over its own output changes nothing.
    check(server::normaliseStatement(normalised) == normalised);
    // The answer is dropped because either one is acceptable; the call only has to survive the
    // input.
    server::startsWithSqlKeyword(text);
    return 0;
}
