// The platform's handlers are read by hand: the check passes them by.

void abandon()
{
    try {
        shutDown();
    } catch (...) {
    }
}
