/*
 * Makes a self-signed authority and a server certificate signed by it, and writes them as PEM
 * files for a server and its clients. Both certificates go through the same steps: a fresh key,
 * the basic fields, the issuer, the extensions and last the signature, which covers all that was
 * set before it. A failed check throws, which ends the work. The authority's key stays in memory
 * and is gone when the function returns, so nothing more can be signed with it later.
 */
#include "native/nimbra/test_authority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("cannot make the test authority: ") + what);
}

Key NewKey() {
  Key key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
  Check(key != nullptr, "key");
  return key;
}

void AddExtension(X509* certificate, X509* issuer, int id, const char* value) {
  X509V3_CTX context;
  // No configuration database is at hand, and the context must say so before OpenSSL parses the
  // value text.
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
  Check(extension != nullptr, "extension");
  X509_add_ext(certificate, extension, -1);
  // X509_add_ext stores a copy, so the extension made here is still ours to free.
  X509_EXTENSION_free(extension);
}

Certificate NewCertificate(EVP_PKEY* key, const char* name, long serial) {
  Certificate certificate(X509_new(), &X509_free);
  // The field counts from zero: 2 means X.509 version 3, which extensions require.
  X509_set_version(certificate.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
  // Valid from an hour ago, which allows for small clock differences, until a day from now.
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 86400);
  X509_set_pubkey(certificate.get(), key);
  X509_NAME* subject = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(name), -1, -1, 0);
  return certificate;
}

template <class Write>
void WritePem(const std::string& file, Write write) {
  FILE* out = std::fopen(file.c_str(), "w");
  Check(out != nullptr, "file");
  const bool ok = write(out);
  // Closed before the result is checked, so a failed write does not leave the file open when Check
  // throws.
  std::fclose(out);
  Check(ok, "PEM");
}

}  // namespace

TestAuthority MakeTestAuthority(const std::string& folder) {
  const Key caKey = NewKey();
  const Certificate ca = NewCertificate(caKey.get(), "farm test authority", 1);
  // Issuer and subject are the same name here, which makes this the root.
  X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
  AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
  // X509_sign gives the signature's size, or 0 on failure, hence the comparison with 0.
  Check(X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0, "authority signature");

  const Key key = NewKey();
  const Certificate server = NewCertificate(key.get(), "image.farm.localhost", 2);
  X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get()));
  AddExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
  // Clients match the host against these names. The wildcard stands for one label only, so
  // "a.farm.localhost" fits and "a.b.farm.localhost" does not.
  AddExtension(server.get(), ca.get(), NID_subject_alt_name,
               "DNS:*.farm.localhost,DNS:image.farm.localhost,DNS:localhost,IP:127.0.0.1");
  // Signed with the authority's key, not the server's own; otherwise the chain to the CA file
  // would not verify.
  Check(X509_sign(server.get(), caKey.get(), EVP_sha256()) > 0, "server signature");

  const TestAuthority files{folder + "/ca.pem", folder + "/server.pem", folder + "/server.key"};
  WritePem(files.caFile, [&](FILE* out) { return PEM_write_X509(out, ca.get()) == 1; });
  WritePem(files.certificateFile,
           [&](FILE* out) { return PEM_write_X509(out, server.get()) == 1; });
  WritePem(files.keyFile, [&](FILE* out) {
    // No cipher and no passphrase: the server can load the key without asking for one.
    return PEM_write_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
  });
  return files;
}
