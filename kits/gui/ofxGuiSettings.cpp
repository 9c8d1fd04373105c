#include "ofxGuiSettings.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <locale>
#include <sstream>

#include <Poco/AutoPtr.h>
#include <Poco/DOM/Attr.h>
#include <Poco/DOM/DOMParser.h>
#include <Poco/DOM/Document.h>
#include <Poco/DOM/Element.h>
#include <Poco/DOM/NamedNodeMap.h>
#include <Poco/DOM/Node.h>
#include <Poco/DOM/Text.h>
#include <Poco/Exception.h>
#include <Poco/SAX/XMLReader.h>

#include "ofLog.h"

using Poco::AutoPtr;
using Poco::XML::Document;
using Poco::XML::Element;
using Poco::XML::Node;

namespace ofxGuiSettings {
namespace {

const char* kLog = "ofxGui";

// --- values ------------------------------------------------------------

template <class T>
std::string streamText(const T& v) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << v;
    return out.str();
}

template <class T>
bool streamRead(const std::string& text, T& v) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    T x{};
    if (!(in >> x)) return false;
    v = x;
    return true;
}

// --- files -------------------------------------------------------------

enum class ReadResult { ok, missing, failed };

ReadResult readWhole(const std::string& path, std::string& bytes, std::string& why, int flags = 0) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0) {
        why = errno == ENOENT ? "file not found" : std::strerror(errno);
        return errno == ENOENT ? ReadResult::missing : ReadResult::failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        ::close(fd);
        return ReadResult::failed;
    }
    bytes.clear();
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            ::close(fd);
            return ReadResult::failed;
        }
        if (n == 0) break;
        bytes.append(buf, (size_t)n);
    }
    ::close(fd);
    return ReadResult::ok;
}

// --- documents ---------------------------------------------------------

// Parses the bytes; nullptr with the reason when they are not a document.
AutoPtr<Document> parse(const std::string& bytes, std::string& why) {
    if (bytes.empty()) {
        why = "empty file";
        return nullptr;
    }
    try {
        Poco::XML::DOMParser parser;
        // Element names are plain names here: a colon is part of the name,
        // and xmlns attributes stay attributes so a rewrite keeps them.
        parser.setFeature(Poco::XML::XMLReader::FEATURE_NAMESPACES, false);
        parser.setFeature(Poco::XML::XMLReader::FEATURE_NAMESPACE_PREFIXES, false);
        parser.setFeature(Poco::XML::DOMParser::FEATURE_FILTER_WHITESPACE, false);
        // A settings file never needs anything from outside itself.
        parser.setFeature(Poco::XML::XMLReader::FEATURE_EXTERNAL_GENERAL_ENTITIES, false);
        parser.setFeature(Poco::XML::XMLReader::FEATURE_EXTERNAL_PARAMETER_ENTITIES, false);
        AutoPtr<Document> doc = parser.parseMemory(bytes.data(), bytes.size());
        return doc;
    } catch (const Poco::Exception& e) {
        why = e.displayText();
    } catch (const std::exception& e) {
        why = e.what();
    }
    return nullptr;
}

bool isText(const Node* n) {
    return n && (n->nodeType() == Node::TEXT_NODE || n->nodeType() == Node::CDATA_SECTION_NODE);
}

// The first child element of n named name, or nullptr.
Element* childElement(Node* n, const std::string& name) {
    for (Node* c = n->firstChild(); c; c = c->nextSibling())
        if (c->nodeType() == Node::ELEMENT_NODE && c->nodeName() == name) return static_cast<Element*>(c);
    return nullptr;
}

Element* appendElement(Document* doc, Node* parent, const std::string& name) {
    AutoPtr<Element> e = doc->createElement(name);
    parent->appendChild(e);
    return e.get();
}

void setText(Document* doc, Element* e, const std::string& text) {
    while (Node* c = e->firstChild()) e->removeChild(c);
    AutoPtr<Poco::XML::Text> t = doc->createTextNode(text);
    e->appendChild(t);
}

// The five entities XML names. A carriage return (only ever there from a
// character reference) and, in attributes, TAB and LF are written as
// references too, or the next read would normalise them away.
void escapeInto(std::string& out, const std::string& s, bool attribute = false) {
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            case '\r': out += "&#13;"; break;
            case '\t': out += attribute ? "&#9;" : "\t"; break;
            case '\n': out += attribute ? "&#10;" : "\n"; break;
            default: out += c;
        }
    }
}

void lineBreak(std::string& out, int level) {
    out += '\n';
    out.append((size_t)level, '\t');
}

void writeNode(std::string& out, Node* n, int level, bool first);

// The one layout rule for old and new content alike: text is written as it
// stands; any other item starts on a new line indented by its level unless
// text comes right before it (the text then already holds the layout).
void writeElement(std::string& out, Element* e, int level, bool first) {
    if (!first && !isText(e->previousSibling())) lineBreak(out, level);
    out += '<';
    out += e->nodeName();
    if (Poco::XML::NamedNodeMap* attrs = e->attributes()) {
        for (unsigned long i = 0; i < attrs->length(); ++i) {
            Node* a = attrs->item(i);
            out += ' ';
            out += a->nodeName();
            out += "=\"";
            escapeInto(out, a->nodeValue(), true);
            out += '"';
        }
        attrs->release();
    }
    if (!e->hasChildNodes()) {
        out += "/>";
        return;
    }
    out += '>';
    for (Node* c = e->firstChild(); c; c = c->nextSibling()) writeNode(out, c, level + 1, false);
    if (!isText(e->lastChild())) lineBreak(out, level);
    out += "</";
    out += e->nodeName();
    out += '>';
}

void writeNode(std::string& out, Node* n, int level, bool first) {
    switch (n->nodeType()) {
        case Node::ELEMENT_NODE:
            writeElement(out, static_cast<Element*>(n), level, first);
            break;
        case Node::TEXT_NODE:
            escapeInto(out, n->nodeValue());
            break;
        case Node::CDATA_SECTION_NODE: {
            // Split any "]]>" so the section cannot end early.
            std::string v = n->nodeValue();
            out += "<![CDATA[";
            for (size_t at = 0;;) {
                size_t end = v.find("]]>", at);
                if (end == std::string::npos) {
                    out.append(v, at, std::string::npos);
                    break;
                }
                out.append(v, at, end + 2 - at);
                out += "]]><![CDATA[";
                at = end + 2;
            }
            out += "]]>";
            break;
        }
        case Node::COMMENT_NODE:
            if (!first && !isText(n->previousSibling())) lineBreak(out, level);
            out += "<!--" + n->nodeValue() + "-->";
            break;
        case Node::PROCESSING_INSTRUCTION_NODE:
            if (!first && !isText(n->previousSibling())) lineBreak(out, level);
            out += "<?" + n->nodeName();
            if (!n->nodeValue().empty()) out += " " + n->nodeValue();
            out += "?>";
            break;
        default:
            // Entity references and the like do not occur in a parsed
            // document of ours (entities arrive expanded as text).
            break;
    }
}

std::string serialize(Document* doc) {
    // The root opens the file; anything after it (comments, processing
    // instructions) follows on lines of its own.
    std::string out;
    for (Node* n = doc->firstChild(); n; n = n->nextSibling()) {
        if (n->nodeType() == Node::DOCUMENT_TYPE_NODE) continue;
        writeNode(out, n, 0, true);
        out += '\n';
    }
    return out;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a save replaces. A settings file may be a symbolic link to a file
// kept elsewhere (shared between machines, or under version control): the
// link is followed, relative targets from the link's own folder, so the new
// content reaches the target and the link stays a link. A link whose target
// does not exist yet leads to the file it names.
bool followLinks(const std::string& path, std::string& target, std::string& why) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::vector<char> buf(PATH_MAX + 1);
        ssize_t n = ::readlink(target.c_str(), buf.data(), buf.size());
        if (n <= 0 || (size_t)n >= buf.size()) {
            why = "cannot read the link \"" + target + "\": " + (n < 0 ? std::strerror(errno) : n == 0 ? "empty" : "too long");
            return false;
        }
        std::string to(buf.data(), (size_t)n);
        target = to.front() == '/' ? to : folderOf(target) + "/" + to;
    }
    why = "too many links from \"" + path + "\"";
    return false;
}

// The name pattern of a temporary: "." + base + ".tmp-" + mkstemp's six
// letters and digits.
bool isTemporaryOf(const std::string& name, const std::string& base) {
    const std::string prefix = "." + base + ".tmp-";
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum((unsigned char)name[i])) return false;
    return true;
}

// Removes the temporaries that saves of this file left when they were killed
// between creating and renaming them. A save holds an exclusive lock on its
// temporary from creating it until it is renamed or removed, and the lock
// dies with the process; so a temporary that can be locked belongs to no
// running save, in this process or another. Only regular files of this
// file's pattern in this folder are touched, links are never followed.
void removeAbandonedTemporaries(const std::string& folder, const std::string& base) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> names;
    while (dirent* e = ::readdir(dir))
        if (isTemporaryOf(e->d_name, base)) names.push_back(e->d_name);
    ::closedir(dir);
    for (const std::string& name : names) {
        std::string p = folder + "/" + name;
        int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held {}, now {};
        bool abandoned = ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                         // Still under that name: a save may have renamed it
                         // into place between our open and our lock.
                         ::lstat(p.c_str(), &now) == 0 && now.st_ino == held.st_ino && now.st_dev == held.st_dev;
        if (abandoned) ::unlink(p.c_str());
        ::close(fd);
    }
}

// A settings file that nobody may write, by its owner's permission bits
// (what chmod 444, a-w, u-w and -w all clear). The bits, not access(): a
// program running as root may write any file, but the gallery's
// protection stands for it too. Through a link, the target's mode counts.
bool isWriteProtected(const std::string& target, mode_t& mode) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    mode = st.st_mode & 07777;
    return (st.st_mode & S_IWUSR) == 0;
}

std::string octal(mode_t mode) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04o", (unsigned)mode);
    return buf;
}

// Keeps the bytes of a file that a save is about to replace without having
// been able to read it, under "<file>.unreadable" beside it, or
// "<file>.unreadable-2", -3 ... when earlier copies are there: an older copy
// is never replaced, and one that already holds these very bytes is used
// again rather than copied once more. The copy gets the file's permissions.
// kept receives the copy's name; false with the reason in why.
bool keepUnreadable(const std::string& target, const std::string& bytes, std::string& kept, std::string& why) {
    struct stat st {};
    mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0644;
    for (int n = 1; n <= 999; ++n) {
        kept = target + ".unreadable" + (n == 1 ? std::string() : "-" + std::to_string(n));
        int fd = ::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno != EEXIST) {
                why = "cannot create \"" + kept + "\": " + std::strerror(errno);
                return false;
            }
            std::string there, ignored;
            if (readWhole(kept, there, ignored, O_NOFOLLOW) == ReadResult::ok && there == bytes) return true;
            continue;
        }
        ::fchmod(fd, mode);
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) break;
            done += (size_t)w;
        }
        if (done < bytes.size() || ::fsync(fd) != 0) {
            why = "cannot write \"" + kept + "\": " + std::strerror(errno);
            ::close(fd);
            ::unlink(kept.c_str());
            return false;
        }
        ::close(fd);
        return true;
    }
    why = "too many earlier copies \"" + target + ".unreadable-*\"";
    return false;
}

}  // namespace

std::string escapeName(const std::string& name) {
    std::string out = name;
    for (char& c : out) {
        switch (c) {
            case ' ': case '<': case '>': case '{': case '}': case '[': case ']':
            case ',': case '(': case ')': case '/': case '\\':
                c = '_';
                break;
            default:
                break;
        }
    }
    return out;
}

std::string valueText(int v) { return streamText(v); }
std::string valueText(float v) { return streamText(v); }
std::string valueText(bool v) { return v ? "1" : "0"; }

bool readValue(const std::string& text, int& v) { return streamRead(text, v); }
bool readValue(const std::string& text, float& v) { return streamRead(text, v); }
bool readValue(const std::string& text, bool& v) { return streamRead(text, v); }

bool load(const std::string& path, const std::string& rootName, const std::vector<Entry>& entries) {
    std::string bytes, why;
    if (readWhole(path, bytes, why) != ReadResult::ok) {
        ofLogError(kLog) << "XML error: cannot load \"" << path << "\": " << why;
        return false;
    }
    AutoPtr<Document> doc = parse(bytes, why);
    if (!doc) {
        ofLogError(kLog) << "XML error: cannot load \"" << path << "\": " << why;
        return false;
    }
    Node* first = doc->firstChild();
    if (!first || first->nodeType() != Node::ELEMENT_NODE) {
        ofLogError(kLog) << "XML error: cannot load \"" << path
                         << "\": the document does not start with its root element";
        return false;
    }
    Element* panel = first->nodeName() == rootName ? static_cast<Element*>(first) : childElement(first, rootName);
    if (!panel) {
        ofLogWarning(kLog) << "\"" << path << "\" holds no element <" << rootName << ">: nothing loaded";
        return false;
    }
    for (const Entry& entry : entries) {
        Element* e = childElement(panel, entry.name);
        if (!e) continue;
        std::string text = e->innerText();
        if (!entry.read(text))
            ofLogWarning(kLog) << "\"" << path << "\": <" << entry.name << "> holds \"" << text
                               << "\", which is not a value of its kind; the value is kept";
    }
    return true;
}

std::string updatedDocument(const std::string* oldBytes, const std::string& rootName,
                            const std::vector<Entry>& entries, std::string* why) {
    AutoPtr<Document> doc;
    std::string reason;
    if (oldBytes) {
        doc = parse(*oldBytes, reason);
        if (doc) {
            Node* first = doc->firstChild();
            if (!first || first->nodeType() != Node::ELEMENT_NODE) {
                reason = "the document does not start with its root element";
                doc = nullptr;
            }
        }
    } else {
        reason = "file not found";
    }
    Element* used = nullptr;
    if (!doc) {
        if (why) *why = reason;
        doc = new Document;
        used = appendElement(doc, doc, rootName);
    } else {
        Node* first = doc->firstChild();
        Element* child = childElement(first, rootName);
        if (!child) child = appendElement(doc, first, rootName);
        used = first->nodeName() == rootName ? static_cast<Element*>(first) : child;
    }
    for (const Entry& entry : entries) {
        Element* e = childElement(used, entry.name);
        if (!e) e = appendElement(doc, used, entry.name);
        setText(doc, e, entry.text());
    }
    return serialize(doc);
}

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* why) {
    auto fail = [&](const std::string& what, int fd, const std::string& tmp) {
        if (why) *why = what + ": " + std::strerror(errno);
        if (!tmp.empty()) ::unlink(tmp.c_str());
        if (fd >= 0) ::close(fd);
        return false;
    };
    std::string target, linkWhy;
    if (!followLinks(path, target, linkWhy)) {
        if (why) *why = linkWhy;
        return false;
    }
    std::string folder = folderOf(target);
    std::string base = baseOf(target);
    removeAbandonedTemporaries(folder, base);
    if (target != path) removeAbandonedTemporaries(folderOf(path), baseOf(path));

    // Hidden, so a folder listing never shows a half-written file; beside
    // the file it replaces, so the rename stays within one file system.
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        std::string pattern = folder + "/." + base + ".tmp-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        fd = ::mkstemp(name.data());
        if (fd < 0) return fail("cannot create a temporary file in \"" + folder + "\"", -1, "");
        tmp = name.data();
        // Locked at once, and held until the temporary is renamed or
        // removed: that is how another save tells it from a leftover. One
        // that took it for a leftover in the moment before the lock has
        // unlinked it; then take another name.
        struct stat st {};
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        if (::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            fd = -1;
            if (attempt >= 10) return fail("cannot keep a temporary file in \"" + folder + "\"", -1, "");
        }
    }

    // Keep the old file's permissions; a new file gets the usual ones.
    struct stat st {};
    mode_t mode;
    if (::stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);

    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write \"" + tmp + "\"", fd, tmp);
        }
        done += (size_t)n;
    }
    if (::fsync(fd) != 0) return fail("cannot flush \"" + tmp + "\"", fd, tmp);
    if (::rename(tmp.c_str(), target.c_str()) != 0) return fail("cannot replace \"" + target + "\"", fd, tmp);
    // Flushed before the rename: nothing can be lost at the close.
    ::close(fd);
    // The rename itself must reach the disk too.
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool save(const std::string& path, const std::string& rootName, const std::vector<Entry>& entries) {
    std::string bytes, why;
    // The file a save would replace (a link's target); a link that cannot
    // be followed is reported by the steps below.
    std::string target;
    if (!followLinks(path, target, why)) target = path;
    mode_t mode = 0;
    if (isWriteProtected(target, mode)) {
        ofLogWarning(kLog) << "\"" << path << "\"" << (target != path ? " (a link to \"" + target + "\")" : "")
                           << " is write-protected (mode " << octal(mode) << "): left as it is, not saved";
        return false;
    }
    ReadResult r = readWhole(path, bytes, why);
    if (r == ReadResult::failed) {
        // Something is there that we cannot read: leave it alone rather
        // than replace what we never saw.
        ofLogError(kLog) << "XML error: cannot save \"" << path << "\": cannot read the old file: " << why;
        return false;
    }
    std::string reason;
    std::string out = updatedDocument(r == ReadResult::ok ? &bytes : nullptr, rootName, entries, &reason);
    if (r == ReadResult::ok && !reason.empty()) {
        if (bytes.empty()) {
            ofLogWarning(kLog) << "\"" << path << "\" could not be read (" << reason << "); it is written anew";
        } else {
            // Whatever the operator's values were, they are still in there
            // and can be taken back by hand: keep them before replacing.
            std::string kept;
            if (!keepUnreadable(target, bytes, kept, why)) {
                ofLogError(kLog) << "cannot save \"" << path << "\": it could not be read (" << reason
                                 << ") and cannot be kept aside: " << why;
                return false;
            }
            ofLogWarning(kLog) << "\"" << path << "\" could not be read (" << reason << "); it is kept as \"" << kept
                               << "\" and written anew";
        }
    }
    if (!writeFileAtomically(path, out, &why)) {
        ofLogError(kLog) << "cannot save \"" << path << "\": " << why;
        return false;
    }
    return true;
}

}  // namespace ofxGuiSettings
