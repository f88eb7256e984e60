#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
// Nine taps along one direction (run once across, once down).
uniform vec2 _Direction;
void main() {
  const float w[5] = float[](0.2270270, 0.1945946, 0.1216216, 0.0540540, 0.0162162);
  vec4 sum = texture(_MainTex, vUV) * w[0];
  for (int i = 1; i < 5; ++i) {
    sum += texture(_MainTex, vUV + _Direction * float(i)) * w[i];
    sum += texture(_MainTex, vUV - _Direction * float(i)) * w[i];
  }
  fragColor = sum;
}
