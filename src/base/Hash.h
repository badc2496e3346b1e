#pragma once
// A chained hash table with a bucket count fixed at construction. New nodes go
// to the head of their chain. Key equality is a parameter: names (objects,
// templates, players) match without regard to case, networkable info byte for
// byte.
#include <cstddef>
#include <functional>
#include <string>
#include <strings.h>

#include "base/StringUtil.h"

namespace kelv::sarn {

struct StringHashNoCaseHashFunc {
    u32 operator()(const std::string& key) const { return calcStringHashValueNoCase(key); }
};
// The networkable-info table's name for the same functor.
using StringHashFunc = StringHashNoCaseHashFunc;

struct NoCaseStringEqual {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) == 0; }
};

template <class K, class V, class HashFunc, class KeyEqual = std::equal_to<K>>
class Hash {
public:
    struct Node {
        Node* next;
        K key;
        V value;
    };

    explicit Hash(unsigned bucketCount) : Hash(HashFunc(), bucketCount) {}
    Hash(const HashFunc& func, unsigned bucketCount)
        : m_func(func), m_bucketCount(bucketCount == 0 ? 1 : bucketCount), m_buckets(new Node*[m_bucketCount]())
    {
    }
    ~Hash()
    {
        clear();
        delete[] m_buckets;
    }
    Hash(const Hash&) = delete;
    Hash& operator=(const Hash&) = delete;

    unsigned getBucketCount() const { return m_bucketCount; }
    unsigned getBucket(const K& key) const { return static_cast<unsigned>(m_func(key) % m_bucketCount); }
    std::size_t size() const { return m_size; }

    // Adds a node at the head of the key's chain; an equal key already there
    // is shadowed, not replaced.
    void insert(const K& key, const V& value)
    {
        Node*& head = m_buckets[getBucket(key)];
        head = new Node{head, key, value};
        ++m_size;
    }

    bool get(const K& key, V& value) const
    {
        const Node* node = find(key, getBucket(key));
        if (node == nullptr)
            return false;
        value = node->value;
        return true;
    }

    bool exists(const K& key) const { return find(key, getBucket(key)) != nullptr; }
    bool exists(const K& key, unsigned bucket) const { return bucket < m_bucketCount && find(key, bucket) != nullptr; }

    // Unlinks the first node of the key's chain with an equal key.
    bool remove(const K& key)
    {
        for (Node** link = &m_buckets[getBucket(key)]; *link != nullptr; link = &(*link)->next) {
            if (m_equal((*link)->key, key)) {
                Node* dead = *link;
                *link = dead->next;
                delete dead;
                --m_size;
                return true;
            }
        }
        return false;
    }

    void clear()
    {
        for (unsigned i = 0; i < m_bucketCount; ++i) {
            Node* node = m_buckets[i];
            m_buckets[i] = nullptr;
            while (node != nullptr) {
                Node* next = node->next;
                delete node;
                node = next;
            }
        }
        m_size = 0;
    }

    // Visits every node, bucket by bucket, chain order within a bucket.
    template <class F>
    void forEach(F&& visit) const
    {
        for (unsigned i = 0; i < m_bucketCount; ++i)
            for (const Node* node = m_buckets[i]; node != nullptr; node = node->next)
                visit(node->key, node->value);
    }

private:
    const Node* find(const K& key, unsigned bucket) const
    {
        for (const Node* node = m_buckets[bucket]; node != nullptr; node = node->next)
            if (m_equal(node->key, key))
                return node;
        return nullptr;
    }

    HashFunc m_func;
    KeyEqual m_equal;
    unsigned m_bucketCount;
    Node** m_buckets;
    std::size_t m_size = 0;
};

// Name tables: hashed and compared without regard to case.
template <class V>
using NoCaseStringHash = Hash<std::string, V, StringHashNoCaseHashFunc, NoCaseStringEqual>;
// Networkable info: hashed without regard to case, compared byte for byte.
template <class V>
using StringHash = Hash<std::string, V, StringHashFunc>;

} // namespace kelv::sarn
