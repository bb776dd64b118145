// A list that costs one pointer until something is put in it, for what a
// flight keeps only on request (its track, its transcript) or seldom (the
// lines of the messages it could not understand): a check keeps one record
// for every flight it flies.
#ifndef NORVANE_FLY_KEPT_LIST_H_
#define NORVANE_FLY_KEPT_LIST_H_

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace norvane {

template <class T>
class KeptList {
 public:
  KeptList() = default;
  KeptList(std::initializer_list<T> items) {
    if (items.size() > 0) items_ = std::make_unique<std::vector<T>>(items);
  }
  KeptList(const KeptList& other) { *this = other; }
  KeptList& operator=(const KeptList& other) {
    if (this != &other)
      items_ = other.items_ ? std::make_unique<std::vector<T>>(*other.items_) : nullptr;
    return *this;
  }
  KeptList(KeptList&&) noexcept = default;
  KeptList& operator=(KeptList&&) noexcept = default;

  // What it holds; an empty list when nothing was put in it.
  const std::vector<T>& list() const {
    static const std::vector<T> kNone;
    return items_ ? *items_ : kNone;
  }
  // The list itself, to be filled.
  std::vector<T>& filled() {
    if (!items_) items_ = std::make_unique<std::vector<T>>();
    return *items_;
  }

  size_t size() const { return list().size(); }
  bool empty() const { return list().empty(); }
  auto begin() const { return list().begin(); }
  auto end() const { return list().end(); }
  const T& front() const { return list().front(); }
  const T& back() const { return list().back(); }
  void push_back(T item) { filled().push_back(std::move(item)); }
  bool operator==(const std::vector<T>& other) const { return list() == other; }

 private:
  std::unique_ptr<std::vector<T>> items_;
};

}  // namespace norvane

#endif  // NORVANE_FLY_KEPT_LIST_H_
