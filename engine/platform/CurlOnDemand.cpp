// libcurl, loaded the first time the game makes a request: a run that never goes to the network (the
// help, a simulation, most benchmarks) does not map it and the thirty libraries it needs.
#include <curl/curl.h>

#include <cstdarg>

#include "engine/platform/LazyLibrary.h"

namespace {
// One handle shared by all the wrappers below. The name carries the library's ABI number, which
// has to fit the interface declared in the included header.
engine::LazyLibrary curl("libcurl.so.4");
}  // namespace

// Each row repeats one libcurl prototype: return type, name, parameters, the arguments passed on,
// and last the answer given when the library cannot be had. That answer has to be one callers
// already treat as failure, such as a null handle or an error code; void functions leave it empty.
// A row whose types differ from the header's declaration would not compile or would pass wrong
// arguments.
VOLKARAN_ON_DEMAND(curl, CURLcode, curl_global_init, (long flags), (flags), CURLE_FAILED_INIT)
VOLKARAN_ON_DEMAND(curl, void, curl_free, (void* p), (p), )
VOLKARAN_ON_DEMAND(curl, curl_slist*, curl_slist_append, (curl_slist * list, const char* data), (list, data),
                   nullptr)
VOLKARAN_ON_DEMAND(curl, void, curl_slist_free_all, (curl_slist * list), (list), )
VOLKARAN_ON_DEMAND(curl, const char*, curl_easy_strerror, (CURLcode code), (code), "libcurl is missing")
VOLKARAN_ON_DEMAND(curl, CURL*, curl_easy_init, (), (), nullptr)
VOLKARAN_ON_DEMAND(curl, CURLcode, curl_easy_perform, (CURL * easy), (easy), CURLE_FAILED_INIT)
VOLKARAN_ON_DEMAND(curl, void, curl_easy_cleanup, (CURL * easy), (easy), )
VOLKARAN_ON_DEMAND(curl, CURLM*, curl_multi_init, (), (), nullptr)
VOLKARAN_ON_DEMAND(curl, CURLMcode, curl_multi_add_handle, (CURLM * multi, CURL* easy), (multi, easy),
                   CURLM_INTERNAL_ERROR)
VOLKARAN_ON_DEMAND(curl, CURLMcode, curl_multi_remove_handle, (CURLM * multi, CURL* easy), (multi, easy),
                   CURLM_INTERNAL_ERROR)
VOLKARAN_ON_DEMAND(curl, CURLMcode, curl_multi_poll,
                   (CURLM * multi, curl_waitfd extra[], unsigned int count, int timeoutMs, int* ready),
                   (multi, extra, count, timeoutMs, ready), CURLM_INTERNAL_ERROR)
VOLKARAN_ON_DEMAND(curl, CURLMcode, curl_multi_perform, (CURLM * multi, int* running), (multi, running),
                   CURLM_INTERNAL_ERROR)
VOLKARAN_ON_DEMAND(curl, CURLMcode, curl_multi_cleanup, (CURLM * multi), (multi), CURLM_INTERNAL_ERROR)
VOLKARAN_ON_DEMAND(curl, CURLMsg*, curl_multi_info_read, (CURLM * multi, int* queued), (multi, queued),
                   nullptr)
VOLKARAN_ON_DEMAND(curl, CURLU*, curl_url, (), (), nullptr)
VOLKARAN_ON_DEMAND(curl, void, curl_url_cleanup, (CURLU * url), (url), )
VOLKARAN_ON_DEMAND(curl, CURLUcode, curl_url_get,
                   (CURLU * url, CURLUPart what, char** part, unsigned int flags), (url, what, part, flags),
                   CURLUE_OUT_OF_MEMORY)
VOLKARAN_ON_DEMAND(curl, CURLUcode, curl_url_set,
                   (CURLU * url, CURLUPart what, const char* part, unsigned int flags),
                   (url, what, part, flags), CURLUE_OUT_OF_MEMORY)
VOLKARAN_ON_DEMAND(curl, const char*, curl_url_strerror, (CURLUcode code), (code), "libcurl is missing")

// The two variadic calls take one value after the option, whose type the option's number tells.
extern "C" CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...) {
    using Setopt = CURLcode (*)(CURL*, CURLoption, ...);
    // Looked up on the first call and kept for the life of the process, a null result included, so
    // a failed lookup is not tried again here.
    static const Setopt setopt = reinterpret_cast<Setopt>(curl.Symbol("curl_easy_setopt"));
    if (setopt == nullptr) return CURLE_FAILED_INIT;
    va_list values;
    va_start(values, option);
    CURLcode result = CURLE_OK;
    // libcurl numbers its options in blocks of 10000 by argument type, so testing the bounds in
    // rising order finds the type. CURLOPT_URL is 10002: not below 10000 but below 20000, so a
    // pointer is read. Plain numbers are read as long, so a caller has to pass 1L and not 1;
    // reading an int as a long is undefined.
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = setopt(easy, option, va_arg(values, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = setopt(easy, option, va_arg(values, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        result = setopt(easy, option, va_arg(values, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        result = setopt(easy, option, va_arg(values, curl_off_t));
    else
        result = setopt(easy, option, va_arg(values, void*));
    // The result is held in a variable so that every branch passes through this va_end before
    // returning.
    va_end(values);
    return result;
}

// Every information item is answered through a pointer.
extern "C" CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...) {
    using Getinfo = CURLcode (*)(CURL*, CURLINFO, ...);
    static const Getinfo getinfo = reinterpret_cast<Getinfo>(curl.Symbol("curl_easy_getinfo"));
    // On this path the caller's variable is not written, so its content means nothing unless the
    // call answers CURLE_OK.
    if (getinfo == nullptr) return CURLE_FAILED_INIT;
    va_list values;
    va_start(values, info);
    // The pointer may be a long*, a char** or another type depending on the item; it is only
    // passed along, so reading it as void* serves them all.
    void* answer = va_arg(values, void*);
    va_end(values);
    return getinfo(easy, info, answer);
}
