#include <QPrintPreviewDialog>
#include <QPrinter>
