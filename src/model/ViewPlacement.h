#pragma once
// Where the view coordinates come from: the load's centring and every turn, shift and scaling
// since, as one map from file to view coordinates, view = Matrix · file + Shift, in double
// precision. The view tables stay the truth of what is shown; this map lets frames made anew
// from file-like coordinates (another vibration's) be shown in the view the user has made.

#include <array>

namespace quorvel {

using Vector3 = std::array<double, 3>;
using Matrix3 = std::array<Vector3, 3>;  // rows

inline constexpr Matrix3 kIdentity3 = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

inline Vector3 Times(const Matrix3& m, const Vector3& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
          m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

inline Matrix3 Times(const Matrix3& a, const Matrix3& b) {
  Matrix3 c{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) c[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
  return c;
}

struct ViewPlacement {
  Matrix3 matrix = kIdentity3;
  Vector3 shift = {0, 0, 0};

  Vector3 Apply(const Vector3& file) const {
    Vector3 v = Times(matrix, file);
    for (int k = 0; k < 3; ++k) v[k] += shift[k];
    return v;
  }
  // The view turned by `r` about the view origin.
  void Turn(const Matrix3& r) {
    matrix = Times(r, matrix);
    shift = Times(r, shift);
  }
  // The view scaled by `f` about the view origin.
  void Scale(double f) {
    for (auto& row : matrix)
      for (double& e : row) e *= f;
    for (double& e : shift) e *= f;
  }
  void Move(const Vector3& d) {
    for (int k = 0; k < 3; ++k) shift[k] += d[k];
  }
};

}  // namespace quorvel
