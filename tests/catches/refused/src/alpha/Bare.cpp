// Handlers of every exception that may turn a database error into nothing.

void swallows()
{
    try {
        check();
    } catch (...) {
    }
}

void showsItsOwnText()
{
    try {
        check();
    } catch (const std::exception &e) {
        show(e);
    }
}

void throwsOnlySometimes()
{
    try {
        check();
    } catch (...) {
        // Refused because the throw sits under an if: it follows a closing parenthesis, not a
        // semicolon or brace, so it is not the handler's last plain statement.
        if (serious())
            throw;
    }
}

void letsThroughTooLate()
{
    try {
        check();
    } catch (std::exception const &) {
        undo();
        // Refused too, since undo() runs before the rethrow, which must open the handler.
        vetra::db::rethrowDatabaseError();
    }
}

void throwsSomethingElse()
{
    try {
        check();
    } catch (const ::std::exception &error) {
        throw Refused(error.what());
    }
}
