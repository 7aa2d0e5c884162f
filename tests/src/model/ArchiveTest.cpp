// The archive stream's bytes, pinned by hand-made streams, and its behaviour on bad input.
#include "ModelTestSupport.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <memory>

namespace {

// A versionable record, as the program's own records are.
class CTestRecord : public CObject
{
    // Goes with IMPLEMENT_SERIAL below, which registers the class under its name. That name is
    // written into the stream and is what a load finds the class by.
    DECLARE_SERIAL(CTestRecord)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_nValue;
        } else {
            // The two calls must stay two, and in this order: SchemaOfAVersionableClassIsAskedOnce
            // expects the stream's schema from the first and kUnknownSchema from the second.
            m_nSchemaSeen = ar.GetObjectSchema();
            m_nSchemaSecond = ar.GetObjectSchema();
            ar >> m_nValue;
        }
    }
    int m_nValue = 0;
    UINT m_nSchemaSeen = 0;
    UINT m_nSchemaSecond = 0;
};
// 420 is 0x01A4, the bytes A4 01 in the hand-made streams below. VERSIONABLE_SCHEMA lets a load
// accept another number, such as 6, and leaves it to Serialize to ask for it.
IMPLEMENT_SERIAL(CTestRecord, CObject, VERSIONABLE_SCHEMA | 420)

// A record with a fixed schema.
class CTestFixed : public CObject
{
    DECLARE_SERIAL(CTestFixed)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) ar << m_b; else ar >> m_b;
    }
    BYTE m_b = 0;
};
// Without VERSIONABLE_SCHEMA the number must match exactly: a stream that says 3 fails with
// badSchema.
IMPLEMENT_SERIAL(CTestFixed, CObject, 2)

// A record that holds a reference to another object, to show shared references.
class CTestHolder : public CObject
{
    DECLARE_SERIAL(CTestHolder)
public:
    void Serialize(CArchive& ar) override
    {
        // The reference goes through the archive's object table, so an object already in the
        // stream is written as its index and not a second time.
        if (ar.IsStoring()) ar << m_pOther; else ar >> m_pOther;
    }
    // Not freed by this class, so a holder may point to itself without being deleted twice.
    CObject* m_pOther = nullptr;
};
IMPLEMENT_SERIAL(CTestHolder, CObject, VERSIONABLE_SCHEMA | 420)

// A record that counts its live instances, to show what a failed load frees.
class CTestCounted : public CObject
{
    DECLARE_SERIAL(CTestCounted)
public:
    CTestCounted() { ++s_nLive; }
    ~CTestCounted() override { --s_nLive; }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) ar << m_nValue; else ar >> m_nValue;
    }
    int m_nValue = 0;
    // Shared by all tests in the program, so a test that uses it has to start from 0 and leave 0
    // behind.
    static int s_nLive;
};
int CTestCounted::s_nLive = 0;
IMPLEMENT_SERIAL(CTestCounted, CObject, 1)

template <class F> int LoadError(const Bytes& bytes, F read)
{
    // Turns the archive's exception into its cause, and a normal end into none. Exceptions of
    // other types pass through and fail the calling test.
    try {
        LoadBytes(bytes, 0, read);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The bare characters, with neither a length before them nor a zero after them.
Bytes Text(const char* s) { return Bytes(s, s + strlen(s)); }
// Low byte first: 0x8001 becomes 01 80 00 00.
Bytes Le32(DWORD v) { return {(BYTE)v, (BYTE)(v >> 8), (BYTE)(v >> 16), (BYTE)(v >> 24)}; }

} // namespace

TEST(ArchivePrimitives, AreLittleEndianWithNothingBetween)
{
    Bytes b = StoreBytes([](CArchive& ar) {
        // The bool takes one byte, so the stream has 1 + 2 + 4 + 4 + 1 bytes before the raw block.
        ar << (BYTE)0xAB << (WORD)0x1234 << (int)0x01020304 << (DWORD)0xFFFFFFFEu << true;
        ar.Write("xyz", 3);
    });
    EXPECT_EQ(b, (Bytes{0xAB, 0x34, 0x12, 0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x01,
                        'x', 'y', 'z'}));
    LoadBytes(b, 0, [](CArchive& ar) {
        BYTE by; WORD w; int n; DWORD dw; bool f;
        ar >> by >> w >> n >> dw >> f;
        EXPECT_EQ(by, 0xAB); EXPECT_EQ(w, 0x1234); EXPECT_EQ(n, 0x01020304);
        EXPECT_EQ(dw, 0xFFFFFFFEu); EXPECT_TRUE(f);
        // Zero-filled, so the three bytes read are followed by a terminator and can be compared as
        // a string.
        char raw[8] = {};
        EXPECT_EQ(ar.Read(raw, 8), 3u);     // a short raw block is not an error
        EXPECT_STREQ(raw, "xyz");
        BYTE more;
        // At the same end of stream a typed read throws, where Read just returned a smaller count.
        EXPECT_THROW(ar >> more, CArchiveException);
    });
}

struct StringCase { int nLength; Bytes prefix; };
void PrintTo(const StringCase& c, std::ostream* os)
{
    *os << c.nLength << " characters after " << HexBytes(c.prefix);
}
class ArchiveStringLength : public ::testing::TestWithParam<StringCase> {};
TEST_P(ArchiveStringLength, UsesTheShortestForm)
{
    const StringCase& c = GetParam();
    CString s('q', c.nLength);
    Bytes b = StoreBytes([&](CArchive& ar) { ar << s; });
    // Has to stop the test on a mismatch, because the next line takes prefix.size() bytes from the
    // start of b.
    ASSERT_EQ(b.size(), c.prefix.size() + (size_t)c.nLength);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + c.prefix.size()), c.prefix);
    LoadBytes(b, 0, [&](CArchive& ar) {
        CString r;
        ar >> r;
        EXPECT_EQ(r, s);
        EXPECT_EQ(ar.BytesLeft(), 0u);
    });
}
// Up to 254 the length is one byte. From 255 it is FF and a word, up to 65533 only, because the
// words FFFE and FFFF after FF are the wide marker and the escape to a 32-bit length. 70000 is
// 0x11170, hence 70 11 01 00.
INSTANTIATE_TEST_SUITE_P(Forms, ArchiveStringLength, ::testing::Values(
    StringCase{0, {0x00}},
    StringCase{1, {0x01}},
    StringCase{254, {0xFE}},
    StringCase{255, {0xFF, 0xFF, 0x00}},
    StringCase{65533, {0xFF, 0xFD, 0xFF}},
    StringCase{65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    StringCase{70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}}),
    [](const auto& info) { return "Length" + std::to_string(info.param.nLength); });

TEST(ArchiveString, WideMarkerReadsUtf16AsWindows1252)
{
    // 0xFF 0xFFFE, then the length 3 and "A", e-acute, euro sign as 16-bit characters.
    Bytes b = {0xFF, 0xFE, 0xFF, 0x03, 'A', 0x00, 0xE9, 0x00, 0xAC, 0x20, 'z'};
    // The length counts characters, not bytes: 3 means six bytes here. The euro sign 0x20AC
    // becomes 0x80 in Windows-1252, and reading 'z' afterwards shows that exactly those six bytes
    // were taken.
    LoadBytes(b, 0, [](CArchive& ar) {
        CString s;
        ar >> s;
        EXPECT_EQ(s, CString("A\xE9\x80"));
        char z;
        ar >> z;
        EXPECT_EQ(z, 'z');
    });
    // After the marker the word 0xFFFE is a length like any other: 65534 wide characters.
    Bytes big = {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF};
    // 65534 characters of two bytes each, 131068 bytes after the marker and the length.
    for (int i = 0; i < 0xFFFE; ++i) big.insert(big.end(), {'w', 0x00});
    LoadBytes(big, 0, [](CArchive& ar) {
        CString s;
        ar >> s;
        EXPECT_EQ(s, CString('w', 0xFFFE));
        EXPECT_EQ(ar.BytesLeft(), 0u);
    });
}

TEST(ArchiveString, LengthBeyondTheStreamFailsBeforeAllocating)
{
    // Each length form claims more than follows: 5 characters with two there, 0x1000 with one, a
    // 32-bit length with three, and the wide forms likewise. In the last stream the length word
    // itself is cut after one byte.
    for (const Bytes& b : {Bytes{0x05, 'a', 'b'}, Bytes{0xFF, 0x00, 0x10, 'a'},
                           Cat({{0xFF, 0xFF, 0xFF}, Le32(0xFFFFFFF0u), Text("abc")}),
                           Cat({{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF}, Le32(0x7FFFFFFFu)}),
                           Bytes{0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 'a', 0x00},
                           Bytes{0xFF, 0x10}}) {
        EXPECT_EQ(LoadError(b, [](CArchive& ar) { CString s; ar >> s; }),
                  CArchiveException::endOfFile);
    }
}

struct CountCase { DWORD nCount; Bytes bytes; };
void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << "count " << c.nCount << " as " << HexBytes(c.bytes);
}
class ArchiveCount : public ::testing::TestWithParam<CountCase> {};
TEST_P(ArchiveCount, UsesAWordUpTo65534)
{
    const CountCase& c = GetParam();
    Bytes b = StoreBytes([&](CArchive& ar) { ar.WriteCount(c.nCount); });
    EXPECT_EQ(b, c.bytes);
    LoadBytes(b, 0, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.nCount); });
}
// Counts have no wide marker, so 65534 still fits the word, where a string of that length already
// needs the long form. 65535 is the escape itself and takes six bytes.
INSTANTIATE_TEST_SUITE_P(Forms, ArchiveCount, ::testing::Values(
    CountCase{0, {0x00, 0x00}},
    CountCase{65534, {0xFE, 0xFF}},
    CountCase{65535, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
    CountCase{70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}}),
    [](const auto& info) { return "Count" + std::to_string(info.param.nCount); });

TEST(ArchiveArrays, RoundTripAndRefuseCountsBeyondTheStream)
{
    CStringArray strings;
    strings.Add("one");
    strings.Add("");
    strings.Add(CString('x', 300));
    CWordArray words;
    words.Add(7);
    words.Add(0xFFFF);
    Bytes b = StoreBytes([&](CArchive& ar) {
        SerializeStringArray(ar, strings);
        SerializeWordArray(ar, words);
    });
    // The count 3 as a word, then the length byte and the characters of "one".
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 6), (Bytes{0x03, 0x00, 0x03, 'o', 'n', 'e'}));
    // The count 2, then 7 and 0xFFFF. As an element 0xFFFF is a plain value, not the escape it
    // would be in a count.
    EXPECT_EQ(Bytes(b.end() - 6, b.end()), (Bytes{0x02, 0x00, 0x07, 0x00, 0xFF, 0xFF}));
    LoadBytes(b, 0, [&](CArchive& ar) {
        CStringArray s;
        CWordArray w;
        SerializeStringArray(ar, s);
        SerializeWordArray(ar, w);
        // Guards the index below. Inside a lambda a failed ASSERT leaves the lambda, not the test.
        ASSERT_EQ(s.GetSize(), 3);
        EXPECT_EQ(s[2], strings[2]);
        ASSERT_EQ(w.GetSize(), 2);
        EXPECT_EQ(w[1], 0xFFFF);
    });
    // A count of four billion strings in a ten-byte stream.
    Bytes huge = Cat({{0xFF, 0xFF}, Le32(0xFFFFFFFFu), {0x00, 0x00, 0x00, 0x00}});
    EXPECT_EQ(LoadError(huge, [](CArchive& ar) { CStringArray s; SerializeStringArray(ar, s); }),
              CArchiveException::endOfFile);
    EXPECT_EQ(LoadError(huge, [](CArchive& ar) { CWordArray w; SerializeWordArray(ar, w); }),
              CArchiveException::endOfFile);
    // Read as object tags, the four zero bytes would be two null elements; the count has to be
    // refused all the same.
    EXPECT_EQ(LoadError(huge, [](CArchive& ar) {
                  CObArray o; SerializeObArray(ar, o, RUNTIME_CLASS(CTestRecord)); }),
              CArchiveException::endOfFile);
}

TEST(ArchiveObjects, FirstAndSecondObjectOfAClassAndBackReferences)
{
    CTestRecord a, b;
    a.m_nValue = 5;
    b.m_nValue = 6;
    Bytes out = StoreBytes([&](CArchive& ar) {
        // The casts choose the archive's operator for object pointers, and give nullptr a type it
        // can be chosen by.
        ar << (const CObject*)&a << (const CObject*)&b << (const CObject*)&a
           << (const CObject*)nullptr;
    });
    // FF FF announces a new class, then come schema 420, the name length 11, the name and the
    // value. The class takes index 1, a takes 2 and b takes 3. The second object names its class
    // as 0x8001, index 1 with the top bit set; null is the tag 0.
    Bytes want = Cat({{0xFF, 0xFF, 0xA4, 0x01, 0x0B, 0x00}, Text("CTestRecord"), Le32(5),
                      {0x01, 0x80}, Le32(6),       // class index 1
                      {0x02, 0x00},                 // object a has index 2
                      {0x00, 0x00}});
    EXPECT_EQ(out, want);
    LoadBytes(out, 0, [](CArchive& ar) {
        CObject *p1, *p2, *p3, *p4;
        ar >> p1 >> p2 >> p3 >> p4;
        // p3 repeats p1 and p4 is null, so two owners free everything that was made.
        std::unique_ptr<CObject> own1(p1), own2(p2);
        ASSERT_TRUE(p1 && p1->IsKindOf(RUNTIME_CLASS(CTestRecord)));
        EXPECT_EQ(static_cast<CTestRecord*>(p1)->m_nValue, 5);
        EXPECT_EQ(static_cast<CTestRecord*>(p2)->m_nValue, 6);
        EXPECT_EQ(p3, p1);
        EXPECT_EQ(p4, nullptr);
    });
}

TEST(ArchiveObjects, ReferenceInsideAnObjectMayPointBackToIt)
{
    CTestHolder h;
    h.m_pOther = &h;
    Bytes out = StoreBytes([&](CArchive& ar) { ar << (const CObject*)&h; });
    // The class has index 1 and the holder 2, so the stream ends in a reference to the object it
    // is part of.
    EXPECT_EQ(Bytes(out.end() - 2, out.end()), (Bytes{0x02, 0x00}));
    LoadBytes(out, 0, [](CArchive& ar) {
        CObject* p;
        ar >> p;
        std::unique_ptr<CObject> own(p);
        // This holds only if the object is in the load table before its own Serialize runs;
        // entered afterwards, index 2 would not yet exist when the inner reference is read.
        EXPECT_EQ(static_cast<CTestHolder*>(p)->m_pOther, p);
    });
}

TEST(ArchiveObjects, LargeIndexEscape)
{
    // 0x7FFE objects of one class fill the small indexes (class 1, objects 2..0x7FFF).
    const int kCount = 0x7FFE;
    // 0x7FFE is 32766; with the class at index 1 the last of these objects gets 0x7FFF.
    std::vector<CTestFixed> many(kCount);
    CTestRecord late, later;
    Bytes out = StoreBytes([&](CArchive& ar) {
        for (auto& o : many) ar << (const CObject*)&o;
        ar << (const CObject*)&late;     // class CTestRecord gets 0x8000, the object 0x8001
        ar << (const CObject*)&later;    // a big class reference
        ar << (const CObject*)&late;     // a big object reference
        ar << (const CObject*)&many[1];  // a small object reference (index 3)
    });
    size_t n = out.size();
    EXPECT_EQ(Bytes(out.end() - 2, out.end()), (Bytes{0x03, 0x00}));
    // The six bytes before the final reference: the escape word 0x7FFF, then the index as 32 bits.
    EXPECT_EQ(Bytes(out.begin() + (long)n - 8, out.begin() + (long)n - 2),
              Cat({{0xFF, 0x7F}, Le32(0x8001)}));
    // Counted from the end: 2 bytes for many[1], 6 for late again and 4 for the value of later put
    // its class reference at n - 18 to n - 12. It is index 0x8000 with the top bit of the 32-bit
    // value set, hence 0x80008000.
    EXPECT_EQ(Bytes(out.begin() + (long)n - 18, out.begin() + (long)n - 12),
              Cat({{0xFF, 0x7F}, Le32(0x80008000u)}));
    LoadBytes(out, 0, [&](CArchive& ar) {
        std::vector<std::unique_ptr<CObject>> owned;
        for (int i = 0; i < kCount; ++i) {
            CObject* p;
            ar >> p;
            owned.emplace_back(p);
        }
        CObject *pLate, *pLater, *pAgain, *pSmall;
        ar >> pLate >> pLater >> pAgain >> pSmall;
        // Of the last four pointers these two are new objects; pAgain and pSmall repeat earlier
        // ones and must not be owned a second time.
        owned.emplace_back(pLate);
        owned.emplace_back(pLater);
        EXPECT_TRUE(pLater->IsKindOf(RUNTIME_CLASS(CTestRecord)));
        EXPECT_EQ(pAgain, pLate);
        // Objects start at index 2, so index 3 is the second one read.
        EXPECT_EQ(pSmall, owned[1].get());
    });
}

TEST(ArchiveObjects, SchemaOfAVersionableClassIsAskedOnce)
{
    // A CTestRecord written under schema 6.
    Bytes in = Cat({{0xFF, 0xFF, 0x06, 0x00, 0x0B, 0x00}, Text("CTestRecord"), Le32(9),
                    {0x01, 0x80}, Le32(10)});
    LoadBytes(in, 0, [](CArchive& ar) {
        CObject *p1, *p2;
        ar >> p1 >> p2;
        std::unique_ptr<CObject> o1(p1), o2(p2);
        auto* r1 = static_cast<CTestRecord*>(p1);
        auto* r2 = static_cast<CTestRecord*>(p2);
        // The number from the stream, not the 420 the class is registered with.
        EXPECT_EQ(r1->m_nSchemaSeen, 6u);
        EXPECT_EQ(r1->m_nSchemaSecond, CArchive::kUnknownSchema);
        EXPECT_EQ(r2->m_nSchemaSeen, 6u);   // remembered for the class in this stream
        EXPECT_EQ(r2->m_nValue, 10);
    });
    // The other direction: a record the program writes carries the registered number, and a load
    // reports that.
    Bytes own = StoreBytes([](CArchive& ar) { CTestRecord r; ar << (const CObject*)&r; });
    LoadBytes(own, 0, [](CArchive& ar) {
        CObject* p;
        ar >> p;
        std::unique_ptr<CObject> o(p);
        EXPECT_EQ(static_cast<CTestRecord*>(p)->m_nSchemaSeen, 420u);
    });
}

struct BadStream { const char* what; Bytes bytes; int nCause; };
void PrintTo(const BadStream& c, std::ostream* os)
{
    *os << c.what << " (" << HexBytes(c.bytes) << "), cause " << c.nCause;
}
class ArchiveBadReference : public ::testing::TestWithParam<BadStream> {};
TEST_P(ArchiveBadReference, FailsWithTheArchiveError)
{
    EXPECT_EQ(LoadError(GetParam().bytes, [](CArchive& ar) {
                  CObject* p;
                  ar >> p;
                  // Reached only when the read succeeds; on an error the exception leaves the
                  // lambda first.
                  delete p;
              }),
              GetParam().nCause)
        << GetParam().what;
}
// The index cases start with an empty table, so object 5 (05 00), class 3 (03 80) and their 32-bit
// forms name nothing. The cause depends on where a stream ends: within a class name it is
// badClass, within a tag or an object's data it is endOfFile.
INSTANTIATE_TEST_SUITE_P(Streams, ArchiveBadReference, ::testing::Values(
    BadStream{"unknown class", Cat({{0xFF, 0xFF, 0xA4, 0x01, 0x06, 0x00}, Text("CNoSuch")}),
              CArchiveException::badClass},
    BadStream{"name of 64 characters",
              Cat({{0xFF, 0xFF, 0xA4, 0x01, 0x40, 0x00}, Bytes(64, 'C')}), CArchiveException::badClass},
    BadStream{"name cut short", Cat({{0xFF, 0xFF, 0xA4, 0x01, 0x0B, 0x00}, Text("CTest")}),
              CArchiveException::badClass},
    BadStream{"fixed schema mismatch",
              Cat({{0xFF, 0xFF, 0x03, 0x00, 0x0A, 0x00}, Text("CTestFixed"), {0x01}}),
              CArchiveException::badSchema},
    BadStream{"object index never assigned", {0x05, 0x00}, CArchiveException::badIndex},
    BadStream{"class index never assigned", {0x03, 0x80}, CArchiveException::badIndex},
    BadStream{"class index 0", {0x00, 0x80}, CArchiveException::badIndex},
    BadStream{"big object index never assigned", Cat({{0xFF, 0x7F}, Le32(0x12345)}),
              CArchiveException::badIndex},
    BadStream{"big class index never assigned", Cat({{0xFF, 0x7F}, Le32(0x80000009u)}),
              CArchiveException::badIndex},
    BadStream{"tag cut short", {0xFF}, CArchiveException::endOfFile},
    BadStream{"object data cut short",
              Cat({{0xFF, 0xFF, 0xA4, 0x01, 0x0B, 0x00}, Text("CTestRecord"), {0x01, 0x02}}),
              CArchiveException::endOfFile}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST(ArchiveObjects, ClassReferenceUsedAsObjectIsRefused)
{
    // Index 1 is the class record: as an object reference it names no object.
    Bytes in = Cat({{0xFF, 0xFF, 0xA4, 0x01, 0x0B, 0x00}, Text("CTestRecord"), Le32(1), {0x01, 0x00}});
    EXPECT_EQ(LoadError(in, [](CArchive& ar) {
                  CObject *p1, *p2 = nullptr;
                  ar >> p1;
                  // Owned before the second read, which throws; otherwise the first object would
                  // leak.
                  std::unique_ptr<CObject> o(p1);
                  ar >> p2;
              }),
              CArchiveException::badIndex);
}

TEST(ArchiveObjectArray, OwningArrayTakesOnlyNewObjectsOfItsClass)
{
    // The count 2 and a first element, which gets index 2; the tails below supply the second
    // element.
    Bytes head = Cat({{0x02, 0x00, 0xFF, 0xFF, 0xA4, 0x01, 0x0B, 0x00}, Text("CTestRecord"), Le32(1)});
    struct Case { const char* what; Bytes tail; int nCause; };
    // Repeating the first object is refused because an owning array would then delete it twice. It
    // fails with badIndex although index 2 exists, while a null or an object of another class
    // fails with badClass.
    const Case cases[] = {
        {"second new object", Cat({{0x01, 0x80}, Le32(2)}), CArchiveException::none},
        {"the first object again", {0x02, 0x00}, CArchiveException::badIndex},
        {"a null element", {0x00, 0x00}, CArchiveException::badClass},
        {"another class", Cat({{0xFF, 0xFF, 0x02, 0x00, 0x0A, 0x00}, Text("CTestFixed"), {0x01}}),
         CArchiveException::badClass},
        {"cut short", {0x01, 0x80, 0x02}, CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        CObArray arr;
        int nCause = LoadError(Cat({head, c.tail}), [&](CArchive& ar) {
            SerializeObArray(ar, arr, RUNTIME_CLASS(CTestRecord));
        });
        EXPECT_EQ(nCause, c.nCause) << c.what;
        if (nCause == CArchiveException::none) {
            ASSERT_EQ(arr.GetSize(), 2) << c.what;
            EXPECT_EQ(static_cast<CTestRecord*>(arr[1])->m_nValue, 2);
        } else {
            EXPECT_EQ(arr.GetSize(), 0) << c.what;   // what was read is freed, not leaked
        }
        // After a success the test owns the elements; after an error the array is already empty
        // and nothing is deleted here.
        for (CObject* p : arr) delete p;
    }
}

namespace {
// An object array cut inside its second new element, after elements of these kinds.
struct ArrayCutCase
{
    const char* name;
    bool bOwning;           // loaded with the element class
    // Without an element class the array may refer to this object, but must not free it when the
    // load fails.
    bool bObjectBefore;     // a CTestCounted is read before the array, so index 2 is that one
    Bytes head;             // the count and the elements before the cut
};

void PrintTo(const ArrayCutCase& c, std::ostream* os)
{
    *os << c.name << (c.bOwning ? ", owning" : ", any class") << (c.bObjectBefore ? ", after another object" : "");
}

// Schema 1, a name of twelve letters (0C 00) and the value 1.
const Bytes kNewCounted = Cat({{0xFF, 0xFF, 0x01, 0x00, 0x0C, 0x00}, Text("CTestCounted"), Le32(1)});  // index 2
// The tag and one of the four bytes of the value, so the object is already made when the stream
// ends.
const Bytes kCutCounted = {0x01, 0x80, 0x02};       // a second object of class 1, its value cut
} // namespace

class ObjectArrayCut : public ::testing::TestWithParam<ArrayCutCase> {};

// The objects the array made are freed once each; an object read before it stays its owner's.
TEST_P(ObjectArrayCut, FreesWhatItMadeAndNothingElse)
{
    const ArrayCutCase& c = GetParam();
    // An object left over from elsewhere would make the count below meaningless.
    ASSERT_EQ(0, CTestCounted::s_nLive);
    Bytes bytes = c.bObjectBefore ? kNewCounted : Bytes{};
    bytes = Cat({bytes, c.head, kCutCounted});
    // Stays null in the cases without an earlier object, where the delete at the end then does
    // nothing.
    CObject* pBefore = nullptr;
    CObArray arr;
    EXPECT_EQ(CArchiveException::endOfFile, LoadError(bytes, [&](CArchive& ar) {
        if (c.bObjectBefore) ar >> pBefore;
        SerializeObArray(ar, arr, c.bOwning ? RUNTIME_CLASS(CTestCounted) : nullptr);
    }));
    EXPECT_EQ(0, arr.GetSize());
    // With an object read before the array, that one must still live; otherwise none may.
    EXPECT_EQ(c.bObjectBefore ? 1 : 0, CTestCounted::s_nLive);
    delete pBefore;
    // Set back so that a failure in one case does not stop the cases after it at their first
    // check.
    CTestCounted::s_nLive = 0;
}

// NewObjectTwice has a count of 3: a new object, a reference to it by index 2, then the cut one.
// The same pointer stands in the array twice and has to be freed once. In ObjectReadBefore index 2
// is the object read ahead of the array, which the clean-up must leave out.
INSTANTIATE_TEST_SUITE_P(Elements, ObjectArrayCut, ::testing::Values(
    ArrayCutCase{"OneNewObject", false, false, Cat({{0x02, 0x00}, kNewCounted})},
    ArrayCutCase{"OneNewObjectOwning", true, false, Cat({{0x02, 0x00}, kNewCounted})},
    ArrayCutCase{"NullThenNewObject", false, false, Cat({{0x03, 0x00, 0x00, 0x00}, kNewCounted})},
    ArrayCutCase{"NewObjectTwice", false, false, Cat({{0x03, 0x00}, kNewCounted, {0x02, 0x00}})},
    ArrayCutCase{"ObjectReadBefore", false, true, {0x02, 0x00, 0x02, 0x00}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArchiveTextLines, EndAtLfOrCrLfOrTheEndOfTheStream)
{
    Bytes in = Text("2\n1234\r\nlast");
    LoadBytes(in, 0, [](CArchive& ar) {
        CString s;
        ASSERT_TRUE(ar.ReadString(s)); EXPECT_EQ(s, "2");
        ASSERT_TRUE(ar.ReadString(s)); EXPECT_EQ(s, "1234");
        ASSERT_TRUE(ar.ReadString(s)); EXPECT_EQ(s, "last");
        // At the end of the stream the result is FALSE and the string is emptied, so "last" does
        // not remain in it.
        EXPECT_FALSE(ar.ReadString(s));
        EXPECT_EQ(s, "");
    });
    LoadBytes(Text("\n"), 0, [](CArchive& ar) {
        CString s = "x";
        // An empty line returns TRUE, so the result, not the text, tells it from the end of the
        // stream.
        EXPECT_TRUE(ar.ReadString(s));
        EXPECT_EQ(s, "");
        EXPECT_FALSE(ar.ReadString(s));
    });
    // Lines and binary data may follow one another, as printer.ini has them.
    Bytes mixed = StoreBytes([](CArchive& ar) {
        ar.WriteString("3\n");
        // The middle byte is a line feed. Read must return it as data, and ReadString must have
        // taken no more than "3" and its own line feed.
        ar.Write("\x01\x0A\x02", 3);
    });
    LoadBytes(mixed, 0, [](CArchive& ar) {
        CString s;
        ASSERT_TRUE(ar.ReadString(s));
        EXPECT_EQ(s, "3");
        BYTE raw[3];
        EXPECT_EQ(ar.Read(raw, 3), 3u);
        EXPECT_EQ(raw[1], 0x0A);
    });
    // Lines are read from a loading archive only.
    CMemFile f;
    CArchive ar(&f, CArchive::store);
    ar.WriteString("written\n");
    CString s;
    try {
        ar.ReadString(s);
        ADD_FAILURE() << "read a line from a storing archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
}

TEST(ArchiveOverFiles, BuffersAcrossBlockBoundaries)
{
    CMemFile f;
    CString big('b', 10000);
    {
        CArchive ar(&f, CArchive::store);
        // Each round writes a 3-byte length, 10000 characters and a 4-byte number, so 50 rounds
        // make 500350 bytes and the values fall at changing offsets.
        for (int i = 0; i < 50; ++i) ar << big << i;
        // What the archive still holds in its buffer must reach the file before it is rewound and
        // read.
        ar.Close();
    }
    f.SeekToBegin();
    CArchive ar(&f, CArchive::load);
    for (int i = 0; i < 50; ++i) {
        CString s;
        int n;
        ar >> s >> n;
        ASSERT_EQ(s, big);
        ASSERT_EQ(n, i);
    }
    EXPECT_EQ(ar.BytesLeft(), 0u);
}

// Every prefix of a well-formed stream, and random streams, end in the archive's error.
namespace {
void ReadEverything(CArchive& ar)
{
    // A damaged stream may hand back a reference to an object read earlier: free each once.
    std::set<CObject*> owned;
    // Frees the objects when a read throws as well as at the normal end. It is declared after
    // owned, so it is destroyed first, while the set still exists.
    struct Free { std::set<CObject*>& s; ~Free() { for (CObject* p : s) delete p; } } guard{owned};
    CStringArray s;
    // The reads follow the order in which TruncatedAndRandomStreamsNeverCrash writes its good
    // stream; the two must be changed together.
    SerializeStringArray(ar, s);
    CObArray arr;
    SerializeObArray(ar, arr, RUNTIME_CLASS(CTestRecord));
    owned.insert(arr.begin(), arr.end());
    CObject* p;
    ar >> p;
    // The set ignores a pointer it already has, as when this read returns an element of the array.
    if (p) owned.insert(p);
    CString line;
    ar.ReadString(line);
    int n;
    ar >> n;
}
}

TEST(ArchiveBadInput, TruncatedAndRandomStreamsNeverCrash)
{
    CStringArray s;
    s.Add("alpha");
    s.Add(CString('z', 400));
    CTestRecord r1, r2;
    CTestFixed fx;
    Bytes good = StoreBytes([&](CArchive& ar) {
        SerializeStringArray(ar, s);
        // A count followed by the objects is the form in which SerializeObArray reads an array, so
        // ReadEverything takes these two as its elements.
        ar.WriteCount(2);
        ar << (const CObject*)&r1 << (const CObject*)&r2;
        ar << (const CObject*)&fx;
        ar.WriteString("line\n");
        ar << 7;
    });
    // The undamaged stream must be read to its end; an exception here would fail the test.
    LoadBytes(good, 0, ReadEverything);
    for (size_t len = 0; len < good.size(); ++len) {
        Bytes cut(good.begin(), good.begin() + (long)len);
        // ReadString accepts a line that ends early, but the number after it needs four bytes, so
        // any shorter stream fails there at the latest.
        EXPECT_NE(LoadError(cut, ReadEverything), CArchiveException::none) << len;
    }
    std::mt19937 rng(1234);
    for (int i = 0; i < 3000; ++i) {
        Bytes junk = good;
        int nFlips = 1 + (int)(rng() % 4);
        // One to four bytes are overwritten, in about a third of the rounds followed by a cut to a
        // shorter length.
        for (int k = 0; k < nFlips; ++k) junk[rng() % junk.size()] = (BYTE)rng();
        if (rng() % 3 == 0) junk.resize(rng() % junk.size());
        try {
            // Some of the changed streams are still readable, so no outcome is demanded beyond a
            // normal end or the archive's own exception.
            LoadBytes(junk, 0, ReadEverything);
        } catch (const CArchiveException&) {
        }
    }
}
