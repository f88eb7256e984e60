#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
// Bars above and below (or at the sides) so the picture shows at the wanted aspect.
uniform float _Aspect;
uniform vec4 _FillColor;
uniform vec4 _MainTex_TexelSize;
void main() {
  float current = _MainTex_TexelSize.z / _MainTex_TexelSize.w;
  vec4 c = texture(_MainTex, vUV);
  bool bar = false;
  if (_Aspect > current) {
    float h = current / _Aspect * 0.5;
    bar = abs(vUV.y - 0.5) > h;
  } else if (_Aspect > 0.0) {
    float w = _Aspect / current * 0.5;
    bar = abs(vUV.x - 0.5) > w;
  }
  fragColor = bar ? vec4(_FillColor.rgb, 1.0) : c;
}
