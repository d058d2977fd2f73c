/*
 * Runs AES-128 in ECB mode through OpenSSL's EVP interface with padding turned off. Encrypt and
 * Decrypt differ only in the direction flag they pass to run.
 */
#include "platform/crypto/uAes128Ecb.h"

#include <openssl/evp.h>

#include <memory>

namespace {

struct TCipherDeleter {
  void operator()(EVP_CIPHER_CTX* Context) const { EVP_CIPHER_CTX_free(Context); }
};

QByteArray run(const QByteArray& Key, const QByteArray& Data, bool Encrypt) {
  // A key that is not 16 bytes, or data such as 20 bytes that is not whole blocks, is refused;
  // empty data passes through unchanged.
  if (Key.size() != TAes128Ecb::csBlock || Data.size() % TAes128Ecb::csBlock != 0) return {};
  if (Data.isEmpty()) return Data;
  std::unique_ptr<EVP_CIPHER_CTX, TCipherDeleter> context(EVP_CIPHER_CTX_new());
  if (!context) return {};
  const auto* key = reinterpret_cast<const unsigned char*>(Key.constData());
  if (EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key, nullptr, Encrypt ? 1 : 0) != 1)
    return {};
  EVP_CIPHER_CTX_set_padding(context.get(), 0);
  // One block of slack beyond the input leaves room for EVP across update and final; with padding
  // off the output matches the input length, and the resize keeps only the bytes written.
  QByteArray out(Data.size() + TAes128Ecb::csBlock, Qt::Uninitialized);
  int written = 0, last = 0;
  auto* target = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(context.get(), target, &written,
                       reinterpret_cast<const unsigned char*>(Data.constData()),
                       static_cast<int>(Data.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), target + written, &last) != 1)
    return {};
  out.resize(written + last);
  return out;
}

}  // namespace

QByteArray TAes128Ecb::Encrypt(const QByteArray& Key, const QByteArray& Data) {
  return run(Key, Data, true);
}

QByteArray TAes128Ecb::Decrypt(const QByteArray& Key, const QByteArray& Data) {
  return run(Key, Data, false);
}
