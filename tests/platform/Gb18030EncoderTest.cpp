#include <gtest/gtest.h>

#include "platform/text/Encoding.h"

using qor::text::Gb18030Encoder;
using qor::text::toGb18030;

// Piece by piece, with its buffers kept from one piece to the next, the encoder gives the
// bytes toGb18030 gives each piece: a long piece, a shorter one after it, an empty one,
// characters beyond the basic plane and a lone surrogate.
TEST(Gb18030Encoder, GivesEachPieceTheBytesOfToGb18030) {
  const QString lone = QStringLiteral("前") + QChar(0xD800) + QStringLiteral("后");
  const QStringList pieces = {QStringLiteral("设备编号,名称\r\n").repeated(5000),
                              QStringLiteral("A,1"), QString(), QStringLiteral("𠀀€é"), lone};
  Gb18030Encoder encoder;
  for (const QString& piece : pieces) {
    SCOPED_TRACE(piece.left(20).toStdString());
    EXPECT_EQ(encoder.encode(piece).toByteArray(), toGb18030(piece));
  }
}
