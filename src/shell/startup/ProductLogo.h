#pragma once
// The product's picture on the splash, the about box and the utility window.

#include <QPixmap>
#include <QSize>

namespace vetra::shell {

// Drawn rather than shipped: a paw print over the product's names, filling size.
QPixmap productLogo(const QSize &size);

} // namespace vetra::shell
