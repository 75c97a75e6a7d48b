#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace qor::text {

// Chinese text in the ANSI code page of the original files (GB2312 and its supersets).
// GB18030 covers all of Unicode, so encoding never loses a character.
QByteArray toGb18030(const QString& text);
QString fromGb18030(const QByteArray& bytes);

// Encodes a long text piece by piece into GB18030, as toGb18030 does, without setting up
// the conversion or taking a new output buffer again for each piece.
class Gb18030Encoder {
 public:
  Gb18030Encoder();
  ~Gb18030Encoder();
  Gb18030Encoder(const Gb18030Encoder&) = delete;
  Gb18030Encoder& operator=(const Gb18030Encoder&) = delete;

  // The bytes of the piece, valid until the next call.
  QByteArrayView encode(QStringView text);

 private:
  void* cd_;
  QByteArray encoded_;
};

// Decodes bytes of a text file that may be UTF-8 (with or without a byte-order mark) or
// GB18030: valid UTF-8 is taken as UTF-8, anything else as GB18030.
QString decodeUtf8OrGb18030(const QByteArray& bytes);

// Decodes many values of one code page (an iconv name such as "GBK", "CP1252", "BIG5")
// without looking the conversion up again for each. An unknown code page reads as GBK.
class CodePageDecoder {
 public:
  explicit CodePageDecoder(const QByteArray& codePage);
  ~CodePageDecoder();
  CodePageDecoder(const CodePageDecoder&) = delete;
  CodePageDecoder& operator=(const CodePageDecoder&) = delete;

  QString decode(const QByteArray& bytes) const;

 private:
  void* cd_;
};

// Encodes texts into one code page for a file of another program, refusing what does not
// fit rather than dropping it. An unknown code page writes GBK, as CodePageDecoder reads.
class CodePageEncoder {
 public:
  explicit CodePageEncoder(const QByteArray& codePage);
  ~CodePageEncoder();
  CodePageEncoder(const CodePageEncoder&) = delete;
  CodePageEncoder& operator=(const CodePageEncoder&) = delete;

  // Nothing when the code page has no place for one of the text's characters.
  std::optional<QByteArray> encode(const QString& text) const;

 private:
  void* cd_;
};

}  // namespace qor::text
