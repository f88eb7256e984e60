#version 330 core
// Menu highlight: a border band between "_InnerBorder" and "_OuterBorder" (fractions of the quad from
// its edge) in "_BorderColor" x "_BorderMul", over the sprite lit by "_FlashColor".
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _BorderColor;
uniform float _InnerBorder;
uniform float _OuterBorder;
uniform float _BorderMul;
uniform vec4 _FlashColor;
out vec4 fragColor;
void main() {
  vec4 c = texture(_MainTex, vUV) * _Color * vColor;
  c.rgb += _FlashColor.rgb * _FlashColor.a * c.a;
  vec2 e = min(vUV, 1.0 - vUV);
  float edge = min(e.x, e.y);
  float band = step(edge, max(_InnerBorder, _OuterBorder)) * step(min(_InnerBorder, _OuterBorder), edge);
  vec4 border = vec4(_BorderColor.rgb * _BorderMul, _BorderColor.a);
  fragColor = mix(c, border, band * border.a);
}
