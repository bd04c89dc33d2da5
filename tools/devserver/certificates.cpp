#include "certificates.h"

#include <fmt/core.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <ctime>
#include <memory>

#include "base/error.h"
#include "base/files.h"
#include "hosts.h"

namespace {

template <auto Free>
struct Deleter {
  template <class T>
  void operator()(T* pointer) const {
    Free(pointer);
  }
};

using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO_free>>;
using Number = std::unique_ptr<BIGNUM, Deleter<BN_free>>;
using Extension = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION_free>>;

constexpr long kDay = 24 * 60 * 60;
constexpr long kAuthorityDays = 3650;
constexpr long kServerDays = 365;
// A certificate that ends sooner is made again at start, so that no run meets its end.
constexpr long kRenewalDays = 30;

[[noreturn]] void FailWithOpenSsl(std::string_view action) {
  const unsigned long code = ERR_get_error();
  char reason[256] = "unknown failure";
  if (code != 0) ERR_error_string_n(code, reason, sizeof reason);
  ERR_clear_error();
  throw Error(fmt::format("cannot {}: {}", action, reason));
}

template <class T>
T Check(T value, std::string_view action) {
  if (!value) FailWithOpenSsl(action);
  return value;
}

void CheckOne(int result, std::string_view action) {
  if (result != 1) FailWithOpenSsl(action);
}

Key NewKey() { return Key(Check(EVP_EC_gen("P-256"), "make a key")); }

std::string TextOf(BIO* bio) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  return std::string(data, size);
}

std::string PemOf(X509* certificate) {
  const Bio bio(Check(BIO_new(BIO_s_mem()), "make a buffer"));
  CheckOne(PEM_write_bio_X509(bio.get(), certificate), "write a certificate");
  return TextOf(bio.get());
}

std::string PemOf(EVP_PKEY* key) {
  const Bio bio(Check(BIO_new(BIO_s_mem()), "make a buffer"));
  CheckOne(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr),
           "write a key");
  return TextOf(bio.get());
}

Certificate ReadCertificate(const std::string& path) {
  const std::string text = Files::ReadText(path);
  const Bio bio(Check(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())), "read"));
  X509* certificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr);
  if (!certificate) FailWithOpenSsl("read the certificate " + path);
  return Certificate(certificate);
}

Key ReadKey(const std::string& path) {
  const std::string text = Files::ReadText(path);
  const Bio bio(Check(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())), "read"));
  EVP_PKEY* key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
  if (!key) FailWithOpenSsl("read the key " + path);
  return Key(key);
}

void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  const Extension extension(
      Check(X509V3_EXT_conf_nid(nullptr, &context, nid, value), "make an extension"));
  CheckOne(X509_add_ext(certificate, extension.get(), -1), "add an extension");
}

// `issuer` and `issuerKey` are null for the authority, which signs itself.
Certificate NewCertificate(EVP_PKEY* key, const char* commonName, long days, X509* issuer,
                           EVP_PKEY* issuerKey) {
  Certificate certificate(Check(X509_new(), "make a certificate"));
  X509* const made = certificate.get();
  CheckOne(X509_set_version(made, 2), "set the version");

  // Every certificate needs a serial of its own, or clients refuse the second one they meet.
  const Number serial(Check(BN_new(), "make a serial"));
  CheckOne(BN_rand(serial.get(), 120, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY), "make a serial");
  Check(BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(made)), "set the serial");

  // An hour back covers a clock that runs a little behind the one that made it.
  Check(X509_gmtime_adj(X509_getm_notBefore(made), -3600), "set the start");
  Check(X509_gmtime_adj(X509_getm_notAfter(made), days * kDay), "set the end");
  CheckOne(X509_set_pubkey(made, key), "set the key");

  X509_NAME* name = X509_get_subject_name(made);
  CheckOne(X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                      reinterpret_cast<const unsigned char*>("farm development"),
                                      -1, -1, 0),
           "set the name");
  CheckOne(
      X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                 reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0),
      "set the name");
  X509* const signer = issuer ? issuer : made;
  CheckOne(X509_set_issuer_name(made, X509_get_subject_name(signer)), "set the issuer");

  AddExtension(made, signer, NID_subject_key_identifier, "hash");
  if (!issuer) {
    AddExtension(made, signer, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    AddExtension(made, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(made, signer, NID_authority_key_identifier, "keyid:always");
    AddExtension(made, signer, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(made, signer, NID_key_usage, "critical,digitalSignature");
    AddExtension(made, signer, NID_ext_key_usage, "serverAuth");
    const std::string names = fmt::format("DNS:*.{0},DNS:{0}", kDomain);
    AddExtension(made, signer, NID_subject_alt_name, names.c_str());
  }
  if (X509_sign(made, issuerKey ? issuerKey : key, EVP_sha256()) <= 0) {
    FailWithOpenSsl("sign a certificate");
  }
  return certificate;
}

bool LastsAnotherMonth(const X509* certificate) {
  time_t then = std::time(nullptr) + kRenewalDays * kDay;
  return X509_cmp_time(X509_get0_notAfter(certificate), &then) > 0;
}

bool ServerCertificateFits(const TlsFiles& files, X509* authority) {
  if (!Files::IsFile(files.certificate) || !Files::IsFile(files.key)) return false;
  const Certificate certificate = ReadCertificate(files.certificate);
  const Key key = ReadKey(files.key);
  const Key authorityKey(Check(X509_get_pubkey(authority), "read the authority's key"));
  const std::string someHost = fmt::format("image.{}", kDomain);
  const bool fits = X509_verify(certificate.get(), authorityKey.get()) == 1 &&
                    X509_check_private_key(certificate.get(), key.get()) == 1 &&
                    X509_check_host(certificate.get(), someHost.c_str(), 0, 0, nullptr) == 1 &&
                    LastsAnotherMonth(certificate.get());
  ERR_clear_error();
  return fits;
}

}  // namespace

TlsFiles PrepareTls(const std::string& folder) {
  const TlsFiles files{folder + "/authority.pem", folder + "/server.pem",
                       folder + "/server-key.pem"};
  const std::string authorityKeyFile = folder + "/authority-key.pem";

  Certificate authority;
  Key authorityKey;
  if (Files::IsFile(files.authorityCertificate) && Files::IsFile(authorityKeyFile)) {
    authority = ReadCertificate(files.authorityCertificate);
    authorityKey = ReadKey(authorityKeyFile);
    if (X509_check_private_key(authority.get(), authorityKey.get()) != 1) {
      ERR_clear_error();
      throw Error(
          fmt::format("{} does not belong to {}", authorityKeyFile, files.authorityCertificate));
    }
  }
  const bool newAuthority = !authority || !LastsAnotherMonth(authority.get());
  if (newAuthority) {
    authorityKey = NewKey();
    authority = NewCertificate(authorityKey.get(), "farm development authority", kAuthorityDays,
                               nullptr, nullptr);
    // The key first: a certificate without its key would stop the next start.
    Files::WriteAtomically(authorityKeyFile, PemOf(authorityKey.get()), Files::Access::OwnerOnly);
    Files::WriteAtomically(files.authorityCertificate, PemOf(authority.get()));
  }

  if (newAuthority || !ServerCertificateFits(files, authority.get())) {
    const Key key = NewKey();
    const std::string name = fmt::format("*.{}", kDomain);
    const Certificate certificate =
        NewCertificate(key.get(), name.c_str(), kServerDays, authority.get(), authorityKey.get());
    Files::WriteAtomically(files.key, PemOf(key.get()), Files::Access::OwnerOnly);
    Files::WriteAtomically(files.certificate, PemOf(certificate.get()));
  }
  return files;
}
