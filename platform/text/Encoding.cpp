#include "platform/text/Encoding.h"

#include <iconv.h>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>

namespace qor::text {

namespace {

// Runs iconv over the whole input into `output`, which grows as needed; characters it
// cannot convert are skipped so that a damaged byte never stops the rest of a file from
// being read.
void convertInto(iconv_t cd, QByteArrayView input, QByteArray& output) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
  output.resize(std::max(output.size(), input.size() * 4 + 16));
  char* in = const_cast<char*>(input.data());
  size_t inLeft = size_t(input.size());
  char* out = output.data();
  size_t outLeft = size_t(output.size());
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &out, &outLeft) != size_t(-1)) break;
    if (errno == E2BIG) {
      const qsizetype used = out - output.data();
      output.resize(output.size() * 2);
      out = output.data() + used;
      outLeft = size_t(output.size() - used);
    } else {  // EILSEQ or EINVAL: skip one byte
      ++in;
      --inLeft;
    }
  }
  output.truncate(out - output.data());
}

QByteArray convertWith(iconv_t cd, const QByteArray& input) {
  QByteArray output;
  convertInto(cd, input, output);
  return output;
}

QByteArray convert(const char* to, const char* from, const QByteArray& input) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  QByteArray output = convertWith(cd, input);
  iconv_close(cd);
  return output;
}

}  // namespace

QByteArray toGb18030(const QString& text) { return convert("GB18030", "UTF-8", text.toUtf8()); }

QString fromGb18030(const QByteArray& bytes) {
  return QString::fromUtf8(convert("UTF-8", "GB18030", bytes));
}

QString decodeUtf8OrGb18030(const QByteArray& bytes) {
  static const QByteArray bom("\xEF\xBB\xBF");
  if (bytes.startsWith(bom)) return QString::fromUtf8(bytes.mid(bom.size()));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  return fromGb18030(bytes);
}

Gb18030Encoder::Gb18030Encoder() : cd_(iconv_open("GB18030", "UTF-8")) {}

Gb18030Encoder::~Gb18030Encoder() { iconv_close(static_cast<iconv_t>(cd_)); }

QByteArrayView Gb18030Encoder::encode(QStringView text) {
  convertInto(static_cast<iconv_t>(cd_), text.toUtf8(), encoded_);
  return encoded_;
}

CodePageDecoder::CodePageDecoder(const QByteArray& codePage)
    : cd_(iconv_open("UTF-8", codePage.constData())) {
  if (cd_ == reinterpret_cast<iconv_t>(-1)) cd_ = iconv_open("UTF-8", "GBK");
}

CodePageDecoder::~CodePageDecoder() { iconv_close(cd_); }

QString CodePageDecoder::decode(const QByteArray& bytes) const {
  return QString::fromUtf8(convertWith(cd_, bytes));
}

CodePageEncoder::CodePageEncoder(const QByteArray& codePage)
    : cd_(iconv_open(codePage.constData(), "UTF-8")) {
  if (cd_ == reinterpret_cast<iconv_t>(-1)) cd_ = iconv_open("GBK", "UTF-8");
}

CodePageEncoder::~CodePageEncoder() { iconv_close(cd_); }

std::optional<QByteArray> CodePageEncoder::encode(const QString& text) const {
  const iconv_t cd = static_cast<iconv_t>(cd_);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  QByteArray input = text.toUtf8();
  QByteArray output(input.size() * 4 + 16, Qt::Uninitialized);
  char* in = input.data();
  size_t inLeft = size_t(input.size());
  char* out = output.data();
  size_t outLeft = size_t(output.size());
  if (iconv(cd, &in, &inLeft, &out, &outLeft) == size_t(-1) ||
      iconv(cd, nullptr, nullptr, &out, &outLeft) == size_t(-1))
    return std::nullopt;
  output.truncate(out - output.data());
  return output;
}

}  // namespace qor::text
