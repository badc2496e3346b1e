// Throughput of the transport's hot paths: each bit-stream form, a full
// datagram through the bit stream and a connection, a loaded server with 64
// loopback clients sending 30 datagrams a second each, and datagram receive
// beside a bare recvmmsg loop.
#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <unistd.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "ForgedFlood.h"
#include "SideBySide.h"
#include "net/BanList.h"
#include "net/BitStream.h"
#include "net/NetServer.h"
#include "net/PacketHeader.h"
#include "net/SWConnection.h"
#include "net/SocketManager.h"
#include "net/UDPSocket.h"
#include "support/FakeClock.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;
using kelv::network::ISocket;
using kelv::network::UDPSocket;

namespace {

struct Form {
    const char* name;
    std::function<void(BitStream&, int)> write;
    std::function<void(BitStream&)> read;
};

const std::vector<Form>& forms()
{
    static const std::vector<Form> list = {
        {"unsigned/13", [](BitStream& s, int i) { s.writeUnsigned(unsigned(i), 13); }, [](BitStream& s) { benchmark::DoNotOptimize(s.readUnsigned(13)); }},
        {"ranged/0..999", [](BitStream& s, int i) { s.writeUnsigned(unsigned(i % 1000), 0, 999); }, [](BitStream& s) { benchmark::DoNotOptimize(s.readUnsigned(0, 999)); }},
        {"bool", [](BitStream& s, int i) { s.writeBool(i & 1); }, [](BitStream& s) { benchmark::DoNotOptimize(s.readBool()); }},
        {"signed/11", [](BitStream& s, int i) { s.writeSigned(i % 900 - 450, 11); }, [](BitStream& s) { benchmark::DoNotOptimize(s.readSigned(11)); }},
        {"signedFloat/10", [](BitStream& s, int i) { s.writeSignedFloat(float(i % 200 - 100) / 100.0f, 10); }, [](BitStream& s) { benchmark::DoNotOptimize(s.readSignedFloat(10)); }},
        {"normalVector/8", [](BitStream& s, int i) { s.writeNormalVector(Vec3(0.6f, 0.0f, float(i % 10) / 12.5f), 8); }, [](BitStream& s) { benchmark::DoNotOptimize(s.readNormalVector(8)); }},
        {"unitQuaternion/10", [](BitStream& s, int) { s.writeUnitQuaternion(Quat(0.1f, 0.2f, 0.3f, 0.927f), 10); }, [](BitStream& s) { benchmark::DoNotOptimize(s.readUnitQuaternion(10)); }},
        {"fullVector", [](BitStream& s, int i) { s.writeFullVector(Vec3(float(i), 2, 3)); }, [](BitStream& s) { benchmark::DoNotOptimize(s.readFullVector()); }},
        {"compressedVector", [](BitStream& s, int i) { s.writeCompressedVector(Vec3(float(i % 50), 2, 3), Vec3(0, 0, 0), 0.01f); }, [](BitStream& s) { benchmark::DoNotOptimize(s.readCompressedVector(Vec3(0, 0, 0), 0.01f)); }},
        {"highCompressedVector", [](BitStream& s, int i) { s.writeHighCompressedVector(Vec3(float(i % 5), 2, 3), Vec3(0, 0, 0), 0.1f); }, [](BitStream& s) { benchmark::DoNotOptimize(s.readHighCompressedVector(Vec3(0, 0, 0), 0.1f)); }},
    };
    return list;
}

// Fills a datagram-sized stream with one form, then reads it all back.
void BM_BitStreamField(benchmark::State& state)
{
    const Form& form = forms()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(form.name);
    BitStream s(static_cast<unsigned>(c_maxPayloadSize));
    std::int64_t fields = 0;
    for (auto _ : state) {
        s.clear();
        int n = 0;
        while (!s.hasError())
            form.write(s, n++);
        s.clearError();
        s.setMode(BSRead);
        for (int i = 0; i < n - 1; ++i)
            form.read(s);
        fields += 2 * (n - 1);
    }
    state.SetItemsProcessed(fields);
}
BENCHMARK(BM_BitStreamField)->DenseRange(0, 9);

// One full 1463-byte payload of mixed fields written, handed through a
// connection's send buffer and receive queue, and read back.
void BM_FullDatagram(benchmark::State& state)
{
    BitStream out(static_cast<unsigned>(c_maxPayloadSize)), in(static_cast<unsigned>(c_maxPayloadSize));
    SWConnection sender, receiver;
    sender.setConnectionId(0);
    std::vector<unsigned char> payload(c_maxDatagramSize);
    std::vector<unsigned char> datagram(c_maxDatagramSize);
    unsigned sequence = 1;
    for (auto _ : state) {
        out.clear();
        out.setByteSizeLimit(static_cast<unsigned>(c_maxPayloadSize));
        for (int i = 0; !out.hasError(); ++i) {
            out.writeUnsigned(unsigned(i), 0, 4095);
            out.writeBool(i & 1);
            out.writeCompressedVector(Vec3(float(i % 40), 1, 2), Vec3(0, 0, 0), 0.01f);
            out.writeSignedFloat(0.25f, 9);
        }
        out.clearError();
        const unsigned size = out.getByteSize();
        // The wire: header, length, payload, as the connection builds it.
        PacketHeader::writeStart(datagram.data(), 0, PTData, static_cast<std::uint8_t>(sequence));
        putU16(datagram.data() + 7, static_cast<std::uint16_t>(size));
        std::memcpy(datagram.data() + 9, out.getBuffer(), size);
        Packet p;
        p.data = datagram.data();
        p.size = size + 9;
        receiver.handleDataPacket(p);
        sequence = (sequence + 1) & 63u;
        unsigned got = 0;
        receiver.getPacketFromRecvQueue(payload.data(), got);
        in.clear();
        in.set(payload.data(), got);
        in.seekBits(SOBegin);
        in.setMode(BSRead);
        while (in.getAvailableBits() >= 120) {
            benchmark::DoNotOptimize(in.readUnsigned(0, 4095));
            benchmark::DoNotOptimize(in.readBool());
            benchmark::DoNotOptimize(in.readCompressedVector(Vec3(0, 0, 0), 0.01f));
            benchmark::DoNotOptimize(in.readSignedFloat(9));
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * std::int64_t(c_maxPayloadSize));
}
BENCHMARK(BM_FullDatagram);

constexpr int c_clients = 64;
constexpr int c_rate = 30;

struct LoadClient {
    UDPSocket socket;
    std::uint8_t id = 0;
    std::uint8_t sequence = 1;
};

ISocket::Address loopback(unsigned port)
{
    ISocket::Address a;
    UDPSocket tools;
    tools.nameToAddress("127.0.0.1:" + std::to_string(port), a, nullptr);
    return a;
}

// Connects every client through the handshake; false when one fails.
bool connectAll(NetServer& server, std::vector<std::unique_ptr<LoadClient>>& clients, bool threaded)
{
    const ISocket::Address to = loopback(server.getBoundPort());
    for (auto& c : clients) {
        if (!c->socket.create(false))
            return false;
        c->socket.setPeerAddress(to);
        ConnectRequestPacket request;
        unsigned char d[c_connectRequestSize];
        request.write(d);
        c->socket.send(d, sizeof d);
        unsigned char reply[c_maxDatagramSize];
        int n = 0;
        for (int i = 0; i < 200 && n != int(c_connectAcceptSize); ++i) {
            if (!threaded) {
                int id = 0;
                server.update(id);
            }
            n = c->socket.receive(reply, sizeof reply);
            if (n != int(c_connectAcceptSize))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (n != int(c_connectAcceptSize))
            return false;
        c->id = reply[8];
        unsigned char ack[c_connectAcceptAckSize] = {};
        PacketHeader::writeStart(ack, c->id, PTConnectAcceptAck);
        c->socket.send(ack, sizeof ack);
    }
    return true;
}

// A server on a free loopback port with every client connected; null (and
// the benchmark skipped) when that fails.
NetServer* startLoaded(benchmark::State& state, const Services& services,
                       std::vector<std::unique_ptr<LoadClient>>& clients, bool threaded)
{
    NetServer* s = new NetServer(services);
    s->setReceiveWait(0.5);
    if (s->init("127.0.0.1", 0, threaded) != PROk) {
        state.SkipWithError("no socket");
        s->release();
        return nullptr;
    }
    for (int i = 0; i < c_clients; ++i)
        clients.push_back(std::make_unique<LoadClient>());
    if (!connectAll(*s, clients, threaded)) {
        state.SkipWithError("handshake failed");
        s->shutDown();
        s->release();
        return nullptr;
    }
    return s;
}

void sendStamped(LoadClient& c)
{
    unsigned char d[9 + 8 + 64];
    std::memset(d, 0, sizeof d);
    PacketHeader::writeStart(d, c.id, PTData, c.sequence);
    c.sequence = static_cast<std::uint8_t>((c.sequence + 1) & 63u);
    putU16(d + 7, 8 + 64);
    const std::int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
    std::memcpy(d + 9, &now, 8);
    c.socket.send(d, sizeof d);
}

// The receive thread takes the datagrams; the main thread hands them out
// once per frame. Reports the time from a client's send to the hand-out and
// how long the main thread's receive calls wait for and hold the lock.
void BM_LoadedServerThreaded(benchmark::State& state)
{
    kelv::network::SocketManager manager;
    const Services services{.socketManager = &manager};
    std::vector<std::unique_ptr<LoadClient>> clients;
    NetServer* s = startLoaded(state, services, clients, true);
    if (!s)
        return;
    std::vector<double> latency;
    double receiveCallMax = 0, receiveCallSum = 0;
    std::int64_t calls = 0;
    unsigned char buffer[c_maxDatagramSize];
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int tick = 0; tick < c_rate; ++tick) {
            for (auto& c : clients)
                sendStamped(*c);
            const auto frameEnd = start + std::chrono::microseconds((tick + 1) * 1000000 / c_rate);
            // Frames of the main loop until the next tick.
            while (std::chrono::steady_clock::now() < frameEnd) {
                for (;;) {
                    int id = -1;
                    unsigned size = 0;
                    const auto t0 = std::chrono::steady_clock::now();
                    const PResult r = s->receive(id, buffer, size);
                    const auto t1 = std::chrono::steady_clock::now();
                    const double call = std::chrono::duration<double, std::micro>(t1 - t0).count();
                    receiveCallMax = std::max(receiveCallMax, call);
                    receiveCallSum += call;
                    ++calls;
                    if (r == PRNoPacket)
                        break;
                    if (r == PROk && size >= 8) {
                        std::int64_t sent;
                        std::memcpy(&sent, buffer, 8);
                        latency.push_back(double(t1.time_since_epoch().count() - sent) / 1000.0);
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
    }
    s->shutDown();
    s->release();
    std::sort(latency.begin(), latency.end());
    if (!latency.empty()) {
        state.counters["handout_us_p50"] = latency[latency.size() / 2];
        state.counters["handout_us_p99"] = latency[latency.size() * 99 / 100];
        state.counters["handout_us_max"] = latency.back();
    }
    state.counters["datagrams"] = double(latency.size());
    state.counters["receive_call_us_mean"] = calls ? receiveCallSum / double(calls) : 0;
    state.counters["receive_call_us_max"] = receiveCallMax;
}
BENCHMARK(BM_LoadedServerThreaded)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same load, one tick's datagrams at a time, run through the unthreaded
// pass: the time of one upkeep and receive pass is how long the receive
// thread holds the connection lock.
void BM_ReceivePassLockHold(benchmark::State& state)
{
    kelv::network::SocketManager manager;
    const Services services{.socketManager = &manager};
    std::vector<std::unique_ptr<LoadClient>> clients;
    NetServer* s = startLoaded(state, services, clients, false);
    if (!s)
        return;
    unsigned char buffer[c_maxDatagramSize];
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& c : clients)
            sendStamped(*c);
        state.ResumeTiming();
        int id = 0;
        s->update(id);
        state.PauseTiming();
        unsigned size = 0;
        while (s->receive(id, buffer, size) != PRNoPacket) {
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * c_clients);
    s->shutDown();
    s->release();
}
BENCHMARK(BM_ReceivePassLockHold)->Unit(benchmark::kMicrosecond);

// The address check of a connect request against 10,000 bans, for addresses
// that are not banned (the common case, and the whole list for a scan) and
// ones that are; the reference is the scan over every entry it replaced.
void BM_BanCheck(benchmark::State& state)
{
    constexpr int c_bans = 10000;
    constexpr int c_checks = 64;
    BanList list;
    std::map<std::string, BanInfo> scanned;
    for (int i = 0; i < c_bans; ++i) {
        BanInfo info;
        info.resolved = true;
        const unsigned char ip[4] = {10, static_cast<unsigned char>(i >> 8), static_cast<unsigned char>(i), 7};
        std::memcpy(info.ip, ip, 4);
        const std::string text = "10." + std::to_string(ip[1]) + "." + std::to_string(ip[2]) + ".7";
        list.add(text, "perm", 0, info);
        scanned[text] = info;
    }
    std::vector<std::array<unsigned char, 4>> requests;
    for (int i = 0; i < c_checks; ++i)
        requests.push_back({10, static_cast<unsigned char>(i * 37 >> 8), static_cast<unsigned char>(i * 37),
                            static_cast<unsigned char>(i % 8 == 0 ? 7 : 8)});
    const auto scan = [&](const unsigned char* ip) {
        for (const auto& entry : scanned) {
            const BanInfo& b = entry.second;
            if (b.resolved && b.ip[0] == ip[0] && b.ip[1] == ip[1] && b.ip[2] == ip[2] && b.ip[3] == ip[3])
                return true;
        }
        return false;
    };
    int banned = 0, scannedBanned = 0;
    vhbench::runSideBySide(
        state,
        [&] {
            for (const auto& ip : requests)
                banned += list.bansAddress(ip.data());
        },
        [&] {
            for (const auto& ip : requests)
                scannedBanned += scan(ip.data());
        });
    if (banned != scannedBanned)
        state.SkipWithError("the lookup and the scan disagree");
}
BENCHMARK(BM_BanCheck)->Unit(benchmark::kMicrosecond);

// A plain 64-bit scratch-word packer, the reference for the bit stream: bits
// gather in a register and go to memory 32 at a time, and the reader keeps the
// same kind of register. It writes the bit stream's own forms, so both fill a
// datagram with the same bits.
class ScratchPacker {
public:
    ScratchPacker(unsigned char* buffer, std::size_t capacity) : m_out(buffer), m_end(buffer + capacity) {}
    void put(std::uint32_t value, unsigned bits)
    {
        if (m_out + (m_fill + bits + 7) / 8 > m_end) {
            m_error = true;
            return;
        }
        m_scratch |= std::uint64_t(bits == 32 ? value : value & ((1u << bits) - 1u)) << m_fill;
        m_fill += bits;
        if (m_fill >= 32) {
            const auto word = static_cast<std::uint32_t>(m_scratch);
            std::memcpy(m_out, &word, 4);
            m_out += 4;
            m_scratch >>= 32;
            m_fill -= 32;
        }
    }
    void putSigned(int value, unsigned bits)
    {
        const unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
        put((value < 0 ? 1u : 0u) | magnitude << 1, bits);
    }
    void putRanged(unsigned value, unsigned min, unsigned max)
    {
        put(value - min, static_cast<unsigned>(std::bit_width(max - min + 1)));
    }
    void putSignedFloat(float f, unsigned bits)
    {
        const float u = (f + 1.0f) * 0.5f;
        put(static_cast<unsigned>(static_cast<double>(u) * double((1u << bits) - 1u)), bits);
    }
    void flush()
    {
        for (; m_fill > 0; m_fill = m_fill > 8 ? m_fill - 8 : 0, m_scratch >>= 8)
            *m_out++ = static_cast<unsigned char>(m_scratch);
    }
    bool failed() const { return m_error; }

private:
    unsigned char* m_out;
    unsigned char* m_end;
    std::uint64_t m_scratch = 0;
    unsigned m_fill = 0;
    bool m_error = false;
};

class ScratchReader {
public:
    ScratchReader(const unsigned char* data, std::size_t size) : m_in(data), m_end(data + size) {}
    std::uint32_t get(unsigned bits)
    {
        while (m_fill < bits) {
            if (m_in + 4 <= m_end) {
                std::uint32_t word;
                std::memcpy(&word, m_in, 4);
                m_scratch |= std::uint64_t(word) << m_fill;
                m_in += 4;
                m_fill += 32;
            } else if (m_in < m_end) {
                m_scratch |= std::uint64_t(*m_in++) << m_fill;
                m_fill += 8;
            } else {
                m_error = true;
                return 0;
            }
        }
        const auto v = static_cast<std::uint32_t>(bits == 32 ? m_scratch : m_scratch & ((1ull << bits) - 1u));
        m_scratch >>= bits;
        m_fill -= bits;
        return v;
    }
    int getSigned(unsigned bits)
    {
        const std::uint32_t v = get(bits);
        return v & 1u ? -static_cast<int>(v >> 1) : static_cast<int>(v >> 1);
    }
    unsigned getRanged(unsigned min, unsigned max)
    {
        return get(static_cast<unsigned>(std::bit_width(max - min + 1))) + min;
    }
    float getSignedFloat(unsigned bits)
    {
        const auto u = static_cast<float>(get(bits) / double((1u << bits) - 1u));
        return static_cast<float>(2.0 * u - 1.0);
    }

private:
    const unsigned char* m_in;
    const unsigned char* m_end;
    std::uint64_t m_scratch = 0;
    unsigned m_fill = 0;
    bool m_error = false;
};

// One record of mixed fields as game messages have them: an id, flags, small
// counts, a signed offset, a ranged value, a quantised float, a hash.
constexpr unsigned c_recordBits = 16 + 1 + 4 + 11 + 10 + 10 + 32 + 7;
constexpr int c_records = static_cast<int>(c_maxPayloadSize * 8 / c_recordBits);

float recordFloat(int i) { return float(i % 200 - 100) / 100.0f; }

template <class Writer>
void writeRecords(Writer&& w)
{
    for (int i = 0; i < c_records; ++i) {
        const auto u = static_cast<unsigned>(i);
        w.unsignedField(u * 40503u & 0xFFFFu, 16);
        w.boolField(i & 1);
        w.unsignedField(u % 13u, 4);
        w.signedField(i % 900 - 450, 11);
        w.rangedField(u % 1000u, 0, 999);
        w.floatField(recordFloat(i), 10);
        w.unsignedField(u * 2654435761u, 32);
        w.unsignedField(u % 100u, 7);
    }
}

struct OursWriter {
    BitStream& s;
    void unsignedField(unsigned v, unsigned bits) { s.writeUnsigned(v, bits); }
    void boolField(bool b) { s.writeBool(b); }
    void signedField(int v, unsigned bits) { s.writeSigned(v, bits); }
    void rangedField(unsigned v, unsigned min, unsigned max) { s.writeUnsigned(v, min, max); }
    void floatField(float f, unsigned bits) { s.writeSignedFloat(f, bits); }
};

struct ReferenceWriter {
    ScratchPacker& p;
    void unsignedField(unsigned v, unsigned bits) { p.put(v, bits); }
    void boolField(bool b) { p.put(b ? 1u : 0u, 1); }
    void signedField(int v, unsigned bits) { p.putSigned(v, bits); }
    void rangedField(unsigned v, unsigned min, unsigned max) { p.putRanged(v, min, max); }
    void floatField(float f, unsigned bits) { p.putSignedFloat(f, bits); }
};

// Reads the records back into one checksum.
template <class Reader>
std::uint64_t readRecords(Reader&& r)
{
    std::uint64_t sum = 0;
    for (int i = 0; i < c_records; ++i) {
        sum += r.unsignedField(16);
        sum += r.boolField();
        sum += r.unsignedField(4);
        sum += static_cast<std::uint32_t>(r.signedField(11));
        sum += r.rangedField(0, 999);
        sum += std::bit_cast<std::uint32_t>(r.floatField(10));
        sum += r.unsignedField(32);
        sum += r.unsignedField(7);
    }
    return sum;
}

struct OursReader {
    BitStream& s;
    unsigned unsignedField(unsigned bits) { return s.readUnsigned(bits); }
    bool boolField() { return s.readBool(); }
    int signedField(unsigned bits) { return s.readSigned(bits); }
    unsigned rangedField(unsigned min, unsigned max) { return s.readUnsigned(min, max); }
    float floatField(unsigned bits) { return s.readSignedFloat(bits); }
};

struct ReferenceReader {
    ScratchReader& r;
    unsigned unsignedField(unsigned bits) { return r.get(bits); }
    bool boolField() { return r.get(1) == 1; }
    int signedField(unsigned bits) { return r.getSigned(bits); }
    unsigned rangedField(unsigned min, unsigned max) { return r.getRanged(min, max); }
    float floatField(unsigned bits) { return r.getSignedFloat(bits); }
};

// A datagram of mixed fields written (argument 0) or read back (1) by the bit
// stream and by the scratch-word packer, on the same bits.
void BM_BitStreamMixedFields(benchmark::State& state)
{
    BitStream stream(static_cast<unsigned>(c_maxPayloadSize));
    std::vector<unsigned char> packed(c_maxPayloadSize);
    const auto writeOurs = [&] {
        stream.clear();
        stream.setByteSizeLimit(static_cast<unsigned>(c_maxPayloadSize));
        writeRecords(OursWriter{stream});
        benchmark::ClobberMemory();
    };
    const auto writeReference = [&] {
        ScratchPacker p(packed.data(), packed.size());
        writeRecords(ReferenceWriter{p});
        p.flush();
        benchmark::ClobberMemory();
    };
    writeOurs();
    writeReference();
    if (stream.hasError() || std::memcmp(stream.getBuffer(), packed.data(), stream.getByteSize()) != 0) {
        state.SkipWithError("the bit stream and the reference packer write different bits");
        return;
    }
    if (state.range(0) == 0) {
        state.SetLabel("write");
        vhbench::runSideBySide(state, writeOurs, writeReference);
        return;
    }
    std::uint64_t oursSum = 0, referenceSum = 0;
    const auto readBack = [&] {
        stream.seekBits(SOBegin);
        stream.setMode(BSRead);
        benchmark::DoNotOptimize(oursSum = readRecords(OursReader{stream}));
    };
    const auto readReferenceBack = [&] {
        ScratchReader r(packed.data(), packed.size());
        benchmark::DoNotOptimize(referenceSum = readRecords(ReferenceReader{r}));
    };
    readBack();
    readReferenceBack();
    if (stream.hasError() || oursSum != referenceSum) {
        state.SkipWithError("the bit stream and the reference packer read different values");
        return;
    }
    state.SetLabel("read");
    vhbench::runSideBySide(state, readBack, readReferenceBack);
}
BENCHMARK(BM_BitStreamMixedFields)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The reference receiver: a bare recvmmsg loop on a plain socket, with kept
// buffers, sender addresses and batches of the transport's size; drains
// what waits and says how many datagrams came.
class BareDrain {
public:
    explicit BareDrain(const UDPSocket& socket)
        : m_socket(socket), m_buffers(c_batch, std::vector<unsigned char>(c_maxDatagramSize))
    {
    }
    int operator()()
    {
        int total = 0;
        for (;;) {
            for (int i = 0; i < c_batch; ++i) {
                m_parts[i] = iovec{m_buffers[static_cast<std::size_t>(i)].data(), c_maxDatagramSize};
                std::memset(&m_messages[i], 0, sizeof m_messages[i]);
                m_messages[i].msg_hdr.msg_name = &m_from[i];
                m_messages[i].msg_hdr.msg_namelen = sizeof m_from[i];
                m_messages[i].msg_hdr.msg_iov = &m_parts[i];
                m_messages[i].msg_hdr.msg_iovlen = 1;
            }
            const int n = ::recvmmsg(m_socket.getDescriptor(), m_messages, c_batch, MSG_DONTWAIT, nullptr);
            if (n <= 0)
                return total;
            total += n;
            benchmark::DoNotOptimize(m_from[n - 1].sin_port);
            if (n < c_batch)
                return total;
        }
    }

private:
    static constexpr int c_batch = DatagramBatch::c_capacity;
    const UDPSocket& m_socket;
    std::vector<std::vector<unsigned char>> m_buffers;
    mmsghdr m_messages[c_batch];
    iovec m_parts[c_batch];
    sockaddr_in m_from[c_batch];
};

// The time per datagram of both receivers and their ratio; ours per datagram.
double reportBesideBare(benchmark::State& state, double bareSeconds, std::int64_t bareCount, double oursSeconds,
                        std::int64_t oursCount)
{
    const double bareNs = bareSeconds * 1e9 / double(bareCount);
    const double oursNs = oursSeconds * 1e9 / double(oursCount);
    state.counters["bare_ns_per_datagram"] = bareNs;
    state.counters["ours_ns_per_datagram"] = oursNs;
    state.counters["ratio"] = oursNs / bareNs;
    return oursNs;
}

// One burst of data datagrams from the 64 clients, received twice: by a bare
// recvmmsg loop on a plain socket (kept buffers, sender addresses, batches of
// the transport's size) and by the transport's unthreaded pass (the same
// reads, then header and connection checks and entry into the receive
// queues). Both run in each iteration; the reported time is the transport's,
// and ratio = transport / bare per datagram (goal: at most 1.15).
void BM_DatagramReceive(benchmark::State& state)
{
    kelv::network::SocketManager manager;
    const Services services{.socketManager = &manager};
    std::vector<std::unique_ptr<LoadClient>> clients;
    NetServer* s = startLoaded(state, services, clients, false);
    if (!s)
        return;
    UDPSocket bare;
    ISocket::Address bareAddress;
    if (!bare.listen("127.0.0.1:0", false) || !bare.getLocalAddress(bareAddress)) {
        state.SkipWithError("no socket");
        s->shutDown();
        s->release();
        return;
    }
    const ISocket::Address serverAddress = loopback(s->getBoundPort());
    constexpr int c_rounds = 2; // datagrams per client per burst
    // The same burst from the same sockets to either receiver; the bare one
    // leaves the clients' sequence numbers as they were.
    auto burst = [&](const ISocket::Address& to, bool toServer) {
        for (auto& c : clients) {
            c->socket.setPeerAddress(to);
            const std::uint8_t sequence = c->sequence;
            for (int r = 0; r < c_rounds; ++r)
                sendStamped(*c);
            if (!toServer)
                c->sequence = sequence;
        }
    };

    BareDrain bareDrain(bare);

    unsigned char buffer[c_maxDatagramSize];
    double bareSeconds = 0, oursSeconds = 0;
    std::int64_t bareCount = 0, oursCount = 0;
    for (auto _ : state) {
        burst(bareAddress, false);
        auto t0 = std::chrono::steady_clock::now();
        bareCount += bareDrain();
        auto t1 = std::chrono::steady_clock::now();
        bareSeconds += std::chrono::duration<double>(t1 - t0).count();

        burst(serverAddress, true);
        int id = 0;
        t0 = std::chrono::steady_clock::now();
        s->update(id);
        t1 = std::chrono::steady_clock::now();
        const double ours = std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += ours;
        state.SetIterationTime(ours);
        unsigned size = 0;
        PResult r;
        while ((r = s->receive(id, buffer, size)) != PRNoPacket)
            oursCount += r == PROk ? 1 : 0;
    }
    s->shutDown();
    s->release();
    if (bareCount == 0 || oursCount == 0)
        return;
    reportBesideBare(state, bareSeconds, bareCount, oursSeconds, oursCount);
    state.counters["datagrams_bare"] = double(bareCount);
    state.counters["datagrams_ours"] = double(oursCount);
    state.SetItemsProcessed(oursCount);
}
BENCHMARK(BM_DatagramReceive)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Connect requests from random 127.x.y.z sources, sent in bursts of 128 with
// IP_PKTINFO naming each datagram's source, the way a forged flood reaches
// the game port. Each burst goes once to a bare socket drained by the
// recvmmsg loop above and once to the transport, whose unthreaded pass takes
// every request through admission. Reported: the transport's time per forged
// datagram, the bare loop's, and their ratio; "flood_per_second_one_core" is
// how many forged requests a second the transport's thread could take.
// The transport runs on a clock of its own that each burst moves on by the
// time the burst takes at the flood's rate. Argument 0: 400,000 requests a
// second, far beyond the accept budget, so that most are read and dropped
// (goal: the thread takes more than 400,000 a second). Argument 1: the rate
// of the budget, so that every request is answered with an accept.
void BM_ForgedConnectFlood(benchmark::State& state)
{
    kelv::network::SocketManager manager;
    vhtest::FakeClock clock(1000.0);
    const Services services{.clock = &clock, .socketManager = &manager};
    auto* s = new NetServer(services);
    s->setVersion(1612);
    UDPSocket bare;
    vhbench::ForgedFlood flood;
    if (s->init("127.0.0.1", 0, false) != PROk || !bare.listen("127.0.0.1:0", false) || !flood.isOpen()) {
        state.SkipWithError("no socket");
        s->release();
        return;
    }
    ISocket::Address bareAddress;
    bare.getLocalAddress(bareAddress);
    const auto serverPort = static_cast<std::uint16_t>(s->getBoundPort());
    // Small enough that neither receive buffer overflows.
    constexpr int burst = 1024;
    const double perSecond = state.range(0) == 1 ? double(NetServer::c_acceptsPerSecond) : 400000.0;

    BareDrain bareDrain(bare);

    double bareSeconds = 0, oursSeconds = 0;
    std::int64_t bareCount = 0, oursCount = 0;
    for (auto _ : state) {
        clock.advance(burst / perSecond);
        flood.send(bareAddress.port(), burst);
        auto t0 = std::chrono::steady_clock::now();
        bareCount += bareDrain();
        auto t1 = std::chrono::steady_clock::now();
        bareSeconds += std::chrono::duration<double>(t1 - t0).count();

        oursCount += flood.send(serverPort, burst);
        int id = 0;
        t0 = std::chrono::steady_clock::now();
        // Passes until the socket is empty, as the receive thread runs them.
        for (int i = 0; i < 1 + burst / (NetServer::c_batchesPerPass * DatagramBatch::c_capacity); ++i)
            s->update(id);
        t1 = std::chrono::steady_clock::now();
        const double ours = std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += ours;
        state.SetIterationTime(ours);
    }
    const int halfOpen = s->getNumberOfHalfOpen();
    s->shutDown();
    s->release();
    if (bareCount == 0 || oursCount == 0)
        return;
    const double oursNs = reportBesideBare(state, bareSeconds, bareCount, oursSeconds, oursCount);
    state.counters["flood_per_second_one_core"] = 1e9 / oursNs;
    state.counters["half_open_held"] = halfOpen;
    state.SetItemsProcessed(oursCount);
}
BENCHMARK(BM_ForgedConnectFlood)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
