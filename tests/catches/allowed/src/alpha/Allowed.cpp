// What the rule allows: a handler of every exception that lets a database error through first, or
// that ends by throwing on what it caught; a narrower handler; and what only looks like a handler.

void letsDatabaseErrorsThrough()
{
    try {
        check();
    } catch (...) {
        // A date outside the cycle is the rule's own outcome.
        vetra::db::rethrowDatabaseError();
        note("}");
    }
}

void unqualified()
{
    try {
        check();
    } catch (const std::exception &e) {
        rethrowDatabaseError();
        if (e.what()[0] == '}') {
            show(e);
        }
    }
}

void cleansUpThenThrows()
{
    try {
        check();
    } catch (...) {
        if (open) {
            close(R"(}
            catch (...) { )");
        }
        restore('{');
        throw; // on as it came
    }
}

void narrower()
{
    try {
        check();
    } catch (const ConversionError &) {
    }
}

void onlyLooksLikeOne()
{
    // catch (...) {}
    /* catch (const std::exception &) {} */
    const char *text = "catch (...) {}";
    const long big = 1'000'000;
    const char quote = '"';
    use(text, big, quote);
}
