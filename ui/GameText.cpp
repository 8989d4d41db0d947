#include "ui/GameText.h"

#include <QByteArray>

QString GameText(const std::string& bytes)
{
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string GameBytes(const QString& text)
{
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}
