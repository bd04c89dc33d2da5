/*
 * Decides whether a server's certificate is acceptable for one host. The bytes are parsed, a store
 * of authorities is built, and OpenSSL verifies one against the other; a failure at any of these
 * steps gives false. The store is built anew on each call, so no state is shared between calls
 * except the host and the setting.
 */
#include "core/net/web_request_cert.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <memory>

#include "base/deployment.h"

namespace {

const Deployment::Setting<std::string> kCaFile("tls.caFile");

// The free function is part of the type, so each handle releases its object with the matching
// OpenSSL call and stores no deleter.
template <auto Free>
struct Freer {
  template <class T>
  void operator()(T* pointer) const {
    Free(pointer);
  }
};
using Certificate = std::unique_ptr<X509, Freer<X509_free>>;
using Store = std::unique_ptr<X509_STORE, Freer<X509_STORE_free>>;
using StoreContext = std::unique_ptr<X509_STORE_CTX, Freer<X509_STORE_CTX_free>>;
using Memory = std::unique_ptr<BIO, Freer<BIO_free>>;

Certificate Parse(const Bytes& data) {
  if (data.empty()) return nullptr;
  // The BIO reads the caller's bytes without copying them, so `data` must outlive it.
  const Memory memory(BIO_new_mem_buf(data.data(), static_cast<int>(data.size())));
  if (!memory) return nullptr;
  if (Certificate pem{PEM_read_bio_X509(memory.get(), nullptr, nullptr, nullptr)}) return pem;
  // `d2i_X509` moves the pointer it is given, hence the separate cursor. It starts at the first
  // byte again, whatever the PEM attempt has read.
  const unsigned char* cursor = data.data();
  return Certificate(d2i_X509(nullptr, &cursor, static_cast<long>(data.size())));
}

Store TrustedAuthorities() {
  Store store(X509_STORE_new());
  if (!store) return nullptr;
  // An empty setting leads to the system's authorities, just as a missing deployment file does.
  const std::string caFile = Deployment::File().empty() ? std::string() : *kCaFile;
  const int loaded = caFile.empty()
                         ? X509_STORE_set_default_paths(store.get())
                         : X509_STORE_load_locations(store.get(), caFile.c_str(), nullptr);
  return loaded == 1 ? std::move(store) : nullptr;
}

}  // namespace

bool WebRequestCert::ValidateCertificate(const Bytes& certificateData) {
  if (host.empty()) return false;
  const Certificate certificate = Parse(certificateData);
  const Store store = TrustedAuthorities();
  if (!certificate || !store) return false;
  // Declared after the certificate and the store, the context is destroyed before them; it refers
  // to both without owning them.
  const StoreContext context(X509_STORE_CTX_new());
  if (!context ||
      X509_STORE_CTX_init(context.get(), store.get(), certificate.get(), nullptr) != 1) {
    return false;
  }
  X509_VERIFY_PARAM* parameters = X509_STORE_CTX_get0_param(context.get());
  // Purpose and host have to be set before `X509_verify_cert`, which applies them together with
  // the chain and validity checks.
  X509_VERIFY_PARAM_set_purpose(parameters, X509_PURPOSE_SSL_SERVER);
  if (X509_VERIFY_PARAM_set1_host(parameters, host.c_str(), host.size()) != 1) return false;
  return X509_verify_cert(context.get()) == 1;
}
