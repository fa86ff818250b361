/*
 * Converts text both ways through UTF-8, which Qt and the codec share.
 */
#include "platform/qt/qt_text.h"

#include "platform/encoding.h"

namespace tolvane {

QString ToQString(std::string_view text) {
  const std::string utf8 = DisplayUtf8FromText(text);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

Text FromQString(const QString& string) {
  const QByteArray utf8 = string.toUtf8();
  // Callers cannot tell a failed conversion from an empty string.
  return TextFromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())))
      .value_or(Text());
}

}  // namespace tolvane
